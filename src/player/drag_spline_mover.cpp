/*
 * Slides its object sideways in two stages: the input handler adds scaled drags to a running
 * target, and the frame update eases a smoothed offset towards that target and writes its x into
 * the local position. With rotation on, the same update also turns a second body towards a point
 * ahead of the walking body, shifted by the mouse. Both stages stand still unless the game is in
 * PLAYING; the spin sequence runs regardless of it.
 */
#include "player/drag_spline_mover.hpp"

#include <algorithm>

#include "core/game_manager.hpp"
#include "platform/format/number_text.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/singleton.hpp"
#include "platform/time/clock.hpp"

namespace burrow {

using platform::Vec3;

namespace {

bool Playing() {
  const GameManager* gm = GameManager::Instance.get();
  return gm && gm->currentGameState == GameStat::PLAYING;
}

}  // namespace

void PlayerMovementDragSpline::awake() { platform::claim_instance(Instance, *this); }

void PlayerMovementDragSpline::PlayerMoveInput(platform::Vec2 magnitude) {
  if (!Playing() || glm::length(magnitude) < kMinDrag) return;
  targetvector += Vec3(magnitude.x, magnitude.y, 0) * currentSensitivity;
}

void PlayerMovementDragSpline::update() {
  if (!Playing()) return;
  const float dt = platform::frame_time();
  // The clamped share keeps a long frame from overshooting: rate 5 at 0.02 s covers 10% of the
  // remaining way, and at 0.2 s or more all of it.
  movementVectorInput = glm::mix(movementVectorInput, targetvector,
                                 std::clamp(MovementLerpSpeed * dt, 0.0f, 1.0f));
  platform::Object& self = object();
  Vec3 local = self.local_position();
  // Only the written x is held to the lane. A smoothed offset of 9 shows as 7, and the object
  // moves again once the offset is back under 7.
  local.x = std::clamp(movementVectorInput.x, -kLaneHalfWidth, kLaneHalfWidth);
  self.set_local_position(local);
  if (!isRotationOn) return;

  platform::Object* walk = PlayerWalkBody.get();
  platform::Object* turn = PlayerTurnBody.get();
  if (!walk || !turn) return;
  float d = 0;
  const platform::Scene* scene = platform::Scene::current();
  const platform::Input* input = scene ? scene->system<platform::Input>() : nullptr;
  if (input && input->mouse_button()) {
    d = input->mouse_x() * dragSestivity * 0.5f;
    if (platform::log_writes())
      platform::log_info("Mouse drag:" + platform::vec_text(Vec3(d, 0, zDistance)));
  }
  const Vec3 aim = self.transform_point(walk->local_position() + Vec3(d, 0, zDistance));
  Vec3 flat = aim - walk->position();
  flat.y = 0;
  // With no horizontal distance there is no direction, and normalizing would divide by zero.
  if (glm::length(flat) < 1e-6f) return;
  const platform::Quat want = platform::look_rotation(glm::normalize(flat));
  turn->set_rotation(
      glm::slerp(turn->rotation(), want, std::clamp(RotateSensitivity * dt, 0.0f, 1.0f)));
}

void PlayerMovementDragSpline::DoRoundRotate() {
  // Stopping the earlier run keeps its pending reset from straightening the body in the middle of
  // the new spin.
  stop_sequence(rotating_);
  rotating_ = start_sequence(RoundRotate());
}

platform::Sequence PlayerMovementDragSpline::RoundRotate() {
  platform::TweenAnimation* spin = PlayerRotateanimation.get();
  const float duration = spin ? spin->duration : 0;
  if (spin) spin->restart();
  co_await platform::wait_seconds(duration);
  if (platform::Object* turn = PlayerTurnBody.get()) turn->set_local_rotation({1, 0, 0, 0});
}

}  // namespace burrow
