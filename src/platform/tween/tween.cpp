// The tween:: functions: one call per kind of tween on the running scene's TweenSystem.
#include "platform/tween/tween.hpp"

#include "platform/log/log.hpp"
#include "platform/tween/tween_internal.hpp"

namespace platform {

using tween_detail::v4;
using tween_detail::xyz;

namespace tween {
namespace {

// A scene without a tween system (a bare test scene, a headless tool) gets empty handles: the
// object simply does not move. Said once, since it is almost always a set-up mistake.
TweenSystem* tweens() {
  TweenSystem* s = TweenSystem::current();
  // Lives as long as the program, so one message also covers later scenes that have no tween
  // system.
  static bool told = false;
  if (!s && !told) {
    told = true;
    log_error("No TweenSystem in the scene: tweens do nothing (add one with add_system)");
  }
  return s;
}

}  // namespace

// The pattern the makers below follow: ask tweens() for the system, then pass it the kind, the
// target as a Ref and the end packed into a Vec4. Without a system the result is a default handle,
// whose null system turns each later set-up call into a no-op, so call chains need no check.
TweenHandle move(Object& target, Vec3 end, float duration) {
  if (TweenSystem* s = tweens())
    return s->make(TweenKind::Position, {Ref<Object>(target), {}}, v4(end), duration);
  return {};
}

TweenHandle local_move(Object& target, Vec3 end, float duration) {
  if (TweenSystem* s = tweens())
    return s->make(TweenKind::LocalPosition, {Ref<Object>(target), {}}, v4(end), duration);
  return {};
}

// The coordinate travels in x whichever axis is meant, and the axis goes separately: moving to 3
// along Y passes Vec4(3, 0, 0, 0) with Axis::Y.
TweenHandle move_axis(Object& target, Axis axis, float end, float duration) {
  if (TweenSystem* s = tweens())
    return s->make(TweenKind::PositionAxis, {Ref<Object>(target), {}}, Vec4(end, 0, 0, 0), duration,
                   axis);
  return {};
}

TweenHandle local_move_axis(Object& target, Axis axis, float end, float duration) {
  if (TweenSystem* s = tweens())
    return s->make(TweenKind::LocalPositionAxis, {Ref<Object>(target), {}}, Vec4(end, 0, 0, 0),
                   duration, axis);
  return {};
}

TweenHandle local_rotate(Object& target, Vec3 end, float duration, RotateMode mode) {
  if (TweenSystem* s = tweens()) return s->make_rotation(target, end, duration, mode);
  return {};
}

TweenHandle scale(Object& target, Vec3 end, float duration) {
  if (TweenSystem* s = tweens())
    return s->make(TweenKind::LocalScale, {Ref<Object>(target), {}}, v4(end), duration);
  return {};
}

// One factor for all three axes: 2 becomes (2, 2, 2).
TweenHandle scale(Object& target, float end, float duration) {
  return scale(target, Vec3(end), duration);
}

// Passes two refs: the rect whose position changes, and its object, which ties the tween to the
// object as the other object tweens are.
TweenHandle anchored_position(UiRect& target, Vec2 end, float duration) {
  if (TweenSystem* s = tweens())
    return s->make(TweenKind::AnchoredPosition, {Ref<Object>(target.object()), Ref<UiRect>(target)},
                   v4(end), duration);
  return {};
}

// A list of points does not fit the single Vec4 end that make() takes, so paths go through a maker
// of their own.
TweenHandle path(Object& target, std::span<const Vec3> points, float duration, PathType type,
                 int resolution) {
  if (TweenSystem* s = tweens()) return s->make_path(target, points, duration, type, resolution);
  return {};
}

// The system stores one callback type that takes a Vec4, so each overload packs its ends into one
// and wraps the caller's function in a lambda that owns it and unpacks the value. No object is
// passed here, so kill_tweens(object) cannot find the tween until set_target links one.
TweenHandle value(float from, float to, float duration, TweenValueFn<float> on_value) {
  if (TweenSystem* s = tweens())
    return s->make_value(TweenKind::Float, Vec4(from, 0, 0, 0), Vec4(to, 0, 0, 0), duration,
                         [fn = std::move(on_value)](Vec4 v) {
                           // An empty on_value is skipped rather than invoked.
                           if (fn) fn(v.x);
                         });
  return {};
}

TweenHandle value(Vec2 from, Vec2 to, float duration, TweenValueFn<Vec2> on_value) {
  if (TweenSystem* s = tweens())
    return s->make_value(TweenKind::Vector2, v4(from), v4(to), duration,
                         [fn = std::move(on_value)](Vec4 v) {
                           if (fn) fn({v.x, v.y});
                         });
  return {};
}

TweenHandle value(Vec3 from, Vec3 to, float duration, TweenValueFn<Vec3> on_value) {
  if (TweenSystem* s = tweens())
    return s->make_value(TweenKind::Vector3, v4(from), v4(to), duration,
                         [fn = std::move(on_value)](Vec4 v) {
                           if (fn) fn(xyz(v));
                         });
  return {};
}

// Asks for the system directly instead of through tweens(): with no system there is nothing to
// stop, so the answer is 0 and no error is logged.
int kill_tweens(const Object& target, bool complete) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->kill_tweens(target, complete) : 0;
}

}  // namespace tween
}  // namespace platform
