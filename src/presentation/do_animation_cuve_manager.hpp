#pragma once
// A test mover for flight arcs: the space key throws `target` from T1 to T2 along the arc the
// game's cubes fly (a straight path lifted by `MovementCurve` × 20).

#include "platform/anim/animation_curve.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween.hpp"

namespace burrow {

class DoAnimationCuveManager : public platform::Behaviour {
 public:
  static constexpr float kArcHeight = 20;  // [world units] at a curve value of 1

  platform::Ref<platform::Object> T1, T2, target;  // start, end, what flies
  float Movetime = 0.5f;                           // [s] of one flight
  platform::AnimationCurve MovementCurve;          // lift over the flight, 0..1
  platform::Ease MoveEase = platform::Ease::Unset;

  // Puts `target` at T1 and flies it to T2; a flight under way starts over.
  void Move();

 protected:
  void update() override;

 private:
  platform::NotCopied<platform::TweenHandle> flight_;
};

}  // namespace burrow
