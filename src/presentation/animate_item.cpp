/*
 * Flies an icon by sampling one four-key curve per axis with scaled elapsed time.
 * StartAnimateIngredient writes both curves and the start time, and fixed_update then moves, spins
 * and shrinks the icon until the flight ends and the object is handed to the manager or destroyed.
 * Where and Place are inverse conversions, so both must use the same CanvasSize or the icon would
 * jump on its first step.
 */
#include "presentation/animate_item.hpp"

#include <algorithm>

#include "platform/random/random.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/clock.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "presentation/effect_manager.hpp"

namespace burrow {

using platform::Vec2;
using platform::Vec3;

namespace {

// Canvas units per share of the canvas for an icon's rect; (1, 1) off a canvas.
Vec2 CanvasSize(const platform::Object& o) {
  const auto* rect = o.get_component<platform::UiRect>();
  const platform::Canvas* canvas = rect ? rect->canvas() : nullptr;
  return canvas ? canvas->size() : Vec2(1, 1);
}

Vec2 Where(const platform::Object& o) {
  const Vec2 size = CanvasSize(o);
  if (const auto* rect = o.get_component<platform::UiRect>()) return rect->anchored_position / size;
  return Vec2(o.local_position());
}

void Place(platform::Object& o, Vec2 at) {
  if (auto* rect = o.get_component<platform::UiRect>())
    rect->anchored_position = at * CanvasSize(o);
  else
    o.set_local_position({at.x, at.y, 0});
}

// Key times are in curve time, not seconds. From 0.5 with r 0.1 to 0.9, the values are 0.5, 0.6,
// 0.6 and 0.9: a nudge, a short hold, then the run to the target.
void Wobble(platform::AnimationCurve& c, float from, float r, float to) {
  c.keys.resize(4);
  c.keys[0] = {0.0f, from};
  c.keys[1] = {0.1f, from + r};
  c.keys[2] = {0.2f, from + r};
  c.keys[3] = {0.4f, to};
}

}  // namespace

void AnimateItem::StartAnimateIngredient(Vec2 target, platform::Ref<EffectManager> callback) {
  const float r1 = platform::Random::range(-0.1f, 0.1f);
  const float r2 = platform::Random::range(-0.1f, 0.1f);
  const Vec2 start = Where(object());
  Wobble(curveX_, start.x, r1, target.x);
  Wobble(curveY_, start.y, r2, target.y);
  // The flight ends at curve time 0.5, so a speed of 0.4 lasts 1.25 s and 0.6 about 0.83 s; icons
  // started together arrive spread out.
  speed_ = platform::Random::range(0.4f, 0.6f);
  startTime_ = platform::game_time();
  callback_ = callback;
  flying_ = true;
}

void AnimateItem::fixed_update() {
  if (!flying_) return;
  const float d = static_cast<float>(platform::game_time() - startTime_) * speed_;
  // The flag drops before the manager is called, so a flight started from inside those calls is
  // not cancelled afterwards.
  if (d >= 0.5f) {
    flying_ = false;
    // The manager takes the icon back; without one it is simply gone.
    if (EffectManager* effects = static_cast<platform::Ref<EffectManager>&>(callback_).get()) {
      effects->DiamondCallback(0);
      effects->Release(object());
    } else {
      platform::Scene::current()->destroy(object());
    }
    return;
  }
  platform::Object& o = object();
  Place(o, {curveX_.evaluate(d), curveY_.evaluate(d)});
  const float dt = platform::frame_time();
  o.set_local_rotation(o.local_rotation() *
                       glm::angleAxis(glm::radians(1000.0f * dt), Vec3(0, 0, -1)));
  const Vec3 s = o.local_scale();
  // This multiplies the scale by 1 - dt / 2, so a dt of 0.02 leaves 99%. The clamp keeps a long
  // step from going below half.
  o.set_local_scale(s + (s * 0.5f - s) * std::clamp(dt, 0.0f, 1.0f));
}

}  // namespace burrow
