/*
 * Turns animator states into tweens on a body object. update compares the state name and its
 * playing time with those it saw last and calls Show when the state changes or starts over. start
 * records the body's full scale, which Show needs when a death cuts the growth short.
 */
#include "colony/creature_pose.hpp"

#include "platform/tween/tween.hpp"

namespace burrow {

using platform::Object;
using platform::Vec3;

namespace {

// The size test comes first: with a shorter s the subtraction would wrap and compare would throw.
bool Ends(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void CreaturePose::start() {
  // A new creature pops up from where it was made.
  if (Object* b = body.get()) {
    // Read before the shrink to 30 %, or the small size would be kept as the full one.
    const Vec3 full = b->local_scale();
    full_ = full;
    sized_ = true;
    b->set_local_scale(full * 0.3f);
    platform::tween::scale(*b, full, 0.45f).set_ease(platform::Ease::OutBack);
  }
}

void CreaturePose::update() {
  const platform::Animator* a = anim.get();
  if (!a) return;
  // A state played again starts over: a second strike is a second lunge.
  const bool again = a->normalized_time() < time_;
  time_ = a->normalized_time();
  if (a->current_state() == shown_ && !again) return;
  shown_ = a->current_state();
  Show(shown_);
}

void CreaturePose::Show(const std::string& state) {
  platform::Animator* a = anim.get();
  Object* b = body.get();
  if (a) a->set_float("Blend", state == "Run" ? 1.0f : 0.0f);
  if (!b) return;
  if (Ends(state, "Attack")) {
    platform::tween::local_move(*b, {0, 0.05f, lunge}, 0.15f)
        .set_loops(2, platform::LoopType::Yoyo)
        .set_ease(platform::Ease::OutQuad);
  } else if (state == "Hit") {
    platform::tween::local_move(*b, {0, 0, -lunge * 0.6f}, 0.1f)
        .set_loops(2, platform::LoopType::Yoyo);
  } else if (Ends(state, "Death")) {
    // A running lunge or growth would otherwise go on during the roll. Cutting the growth can
    // leave the body small, hence the restored scale.
    platform::tween::kill_tweens(*b);
    if (sized_) b->set_local_scale(full_);
    platform::tween::local_rotate(*b, {0, 0, 180}, 0.4f);
    platform::tween::local_move(*b, {0, 0.5f, 0}, 0.4f);
  }
}

}  // namespace burrow
