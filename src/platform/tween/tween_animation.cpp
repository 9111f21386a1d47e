/*
 * Builds one paused tween from the component's fields when it is first needed, then replays that
 * same tween through its handle.
 */
#include "platform/tween/tween_animation.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/object.hpp"
#include "platform/ui/ui_rect.hpp"

namespace platform {

void TweenAnimation::awake() {
  prepare();
  if (autoplay) restart();
}

void TweenAnimation::prepare() {
  // A live tween is reused as it is, so fields changed after it was built do not reach it.
  if (handle_.active()) return;
  Object* o = target ? target.get() : &object();
  if (!o) return;
  switch (kind) {
    case TweenAnimationKind::Move: handle_ = tween::move(*o, end_value, duration); break;
    case TweenAnimationKind::LocalMove: handle_ = tween::local_move(*o, end_value, duration); break;
    case TweenAnimationKind::LocalRotate:
      handle_ = tween::local_rotate(*o, end_value, duration, rotate_mode);
      break;
    case TweenAnimationKind::Scale: handle_ = tween::scale(*o, end_value, duration); break;
    case TweenAnimationKind::AnchoredPosition: {
      UiRect* rect = o->get_component<UiRect>();
      if (!rect) {
        log_warning("TweenAnimation on " + o->name + " moves an anchored position but has no UiRect");
        // The handle stays empty, so the restart() that follows does nothing.
        return;
      }
      handle_ = tween::anchored_position(*rect, {end_value.x, end_value.y}, duration);
      break;
    }
  }
  handle_.set_ease(ease).set_loops(loops, loop_type).set_relative(relative).set_auto_kill(false);
  // Paused before its first advance, so preparing alone reads no start values; restart() sets it
  // going.
  handle_.pause();
}

void TweenAnimation::restart() {
  prepare();
  handle_.restart();
}

void TweenAnimation::pause() { handle_.pause(); }

}  // namespace platform
