#pragma once
// An alternative mover: a drag slides the object sideways within a lane, and the turned body can
// lean towards the drag. Nothing else in the game drives it; a scene wires its input.

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/tween/tween_animation.hpp"

namespace burrow {

class PlayerMovementDragSpline : public platform::Behaviour {
 public:
  static inline platform::Ref<PlayerMovementDragSpline> Instance;

  platform::Vec3 movementVectorInput{0, 0, 0};  // smoothed offset; x is the sideways position
  float MovementLerpSpeed = 0;                  // smoothing rate per second
  platform::Vec3 targetvector{0, 0, 0};         // accumulated drag target
  float currentSensitivity = 1;                 // drag to target scale
  bool isRotationOn = false;                    // the turned body follows the drag
  float dragSestivity = 5;                      // horizontal mouse-axis scale
  platform::Ref<platform::Object> PlayerWalkBody;
  platform::Ref<platform::Object> PlayerTurnBody;
  platform::Ref<platform::TweenAnimation> PlayerRotateanimation;  // a prepared spin
  float RotateSensitivity = 1;  // turn smoothing rate per second
  float zDistance = 1;          // how far ahead the aim point lies

  static constexpr float kMinDrag = 0.2f;
  static constexpr float kLaneHalfWidth = 7;

  // Only while playing, and only drags of 0.2 or more.
  void PlayerMoveInput(platform::Vec2 magnitude);
  // Plays the spin, then sets the turned body straight again.
  void DoRoundRotate();

 protected:
  void awake() override;
  void update() override;

 private:
  platform::Sequence RoundRotate();
  platform::SequenceHandle rotating_;
};

}  // namespace burrow
