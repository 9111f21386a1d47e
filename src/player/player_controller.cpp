// The leader's life cycle and its two ticks, step by step in order.

#include "player/player_controller.hpp"

#include "economy/power_settings.hpp"
#include "platform/format/number_text.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/singleton.hpp"
#include "platform/time/clock.hpp"
#include "presentation/camera_animator.hpp"

namespace burrow {

using platform::Object;
using platform::Vec2;
using platform::Vec3;

void PlayerController3D::awake() {
  platform::claim_instance(Instance, *this);
  // Only the object that holds Instance after the claim becomes the leader whose trail the loop
  // capture reads.
  if (Instance.get() == this) LoopTrail::Leader = this;
}

void PlayerController3D::start() {
  const PowerSettings* power = PowerSettings::Instance.get();
  const int length = power ? power->AntRecruiteCount() : 0;
  GrowStartSnake(length);
  platform::log_error("PowerSettings.Instance.AntRecruiteCount  : " + platform::int_text(length));
  // Steer writes this height back on each step, so it has to be recorded before the first
  // movement.
  startY = object().position();
  SetQueenCounterText();
}

// --- frame tick --------------------------------------------------------------------------------

void PlayerController3D::update() {
  PlaceEscortHint();
  if (platform::Animator* text = FullTextAnim.get()) {
    Object& o = text->object();
    const Vec3 at = object().position();
    o.set_position({at.x, o.position().y, at.z});
  }
  UpdateLinkLines();
  DigTimer += platform::frame_time();
  SpawnDugCubes();
  if (PowerSettings* power = PowerSettings::Instance.get()) {
    // Speed comes first because the gap is computed from it; a count of 20 gives 0.2 units per
    // physics tick. Without PowerSettings both keep their last values.
    moveSpeed = power->AntDigSpeedCount() * 0.01f;
    gap = power->UpdateCurrentGapValues(moveSpeed);
  }
  EggTimer();
}

// --- physics tick ------------------------------------------------------------------------------

void PlayerController3D::fixed_update() {
  const float dt = platform::frame_time();
  digCoolDowntimer += dt;
  digRoundCoolDowntimer += dt;
  // Runs before the early returns below, so digging also ends while an unlock is shown or a
  // recruit arrives.
  EndDiggingAfterCoolDown();

  const CameraAnimator* cam = CameraAnimator::Instance.get();
  if (cam && cam->isUnlockItem) {
    SetTrailBlend(0);
    return;
  }
  const Vec2 stick = Stick();
  Direction = {stick.x, stick.y, 0};
  const float m = glm::length(stick);
  AnimateBodies(m);
  // The leader is moved by position, so velocity picked up from collisions is cleared before it
  // can carry the body along.
  if (platform::Rigidbody* body = rb.get()) body->velocity = {0, 0, 0};
  if (isRecruting) return;
  // A push inside the dead zone, such as 0.05, sets 1 here, and Steer sets it back to 0 in the
  // same tick.
  if (m > 0)
    if (platform::Animator* b = boasanim.get()) b->set_float("Blend", 1);
  // The order matters: the trail and the escort follow the position Steer has just written, and
  // the tunnel is cut only once both have gone through.
  if (!Steer(m)) return;
  if (!FollowTrail()) return;
  if (!MoveEscort()) return;
  CutTunnel();
}

// Without a scene or an input system the stick reads as zero, which Steer treats as standing
// still.
Vec2 PlayerController3D::Stick() const {
  const platform::Scene* scene = platform::Scene::current();
  const platform::Input* input = scene ? scene->system<platform::Input>() : nullptr;
  return input ? input->joystick().direction : Vec2(0, 0);
}

}  // namespace burrow
