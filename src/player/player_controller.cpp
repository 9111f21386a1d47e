// The leader's life cycle, its two ticks, steering and digging.

#include "player/player_controller.hpp"

#include <cmath>

#include "core/tag_handler.hpp"
#include "economy/power_settings.hpp"
#include "levels/level_manager.hpp"
#include "platform/format/number_text.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/singleton.hpp"
#include "platform/time/clock.hpp"
#include "player/ant.hpp"
#include "soil/ant_clipper.hpp"
#include "soil/block_manager.hpp"
#include "soil/round_clipper.hpp"
#include "soil/destructible_block.hpp"
#include "soil/destructible_terrain.hpp"

namespace burrow {

using platform::Object;
using platform::Vec2;
using platform::Vec3;

void PlayerController3D::awake() {
  platform::claim_instance(Instance, *this);
  if (Instance.get() == this) LoopTrail::Leader = this;
}

void PlayerController3D::start() {
  const PowerSettings* power = PowerSettings::Instance.get();
  const int length = power ? power->AntRecruiteCount() : 0;
  GrowStartSnake(length);
  platform::log_error("PowerSettings.Instance.AntRecruiteCount  : " + platform::int_text(length));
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
    moveSpeed = power->AntDigSpeedCount() * 0.01f;
    gap = power->UpdateCurrentGapValues(moveSpeed);
  }
  EggTimer();
}

void PlayerController3D::SpawnDugCubes() {
  if (!isDigging) return;
  const DestructibleTerrain* terrain = DestructibleTerrain::Instance.get();
  const float period = (currentZone == "Zone1" ? DigTimeZone1 : DigTimeZone2) +
                       (terrain ? terrain->LevelZoneTimer : 0.0f);
  if (DigTimer <= period) return;
  DigTimer = 0;
  BlockManager* blocks = BlockManager::Instance.get();
  const Object* at = InstObjectTrans.get();
  if (blocks) blocks->CreateBlock(at ? at->position() : object().position(), currentZone);
}

// --- physics tick ------------------------------------------------------------------------------

void PlayerController3D::fixed_update() {
  const float dt = platform::frame_time();
  digCoolDowntimer += dt;
  digRoundCoolDowntimer += dt;
  EndDiggingAfterCoolDown();

  if (CameraShowsUnlock()) {
    SetTrailBlend(0);
    return;
  }
  const Vec2 stick = Stick();
  Direction = {stick.x, stick.y, 0};
  const float m = glm::length(stick);
  AnimateBodies(m);
  if (platform::Rigidbody* body = rb.get()) body->velocity = {0, 0, 0};
  if (isRecruting) return;
  if (m > 0)
    if (platform::Animator* b = boasanim.get()) b->set_float("Blend", 1);
  if (!Steer(m)) return;
  if (!FollowTrail()) return;
  if (!MoveEscort()) return;
  CutTunnel();
}

void PlayerController3D::EndDiggingAfterCoolDown() {
  if (!(digCoolDownTime <= digCoolDowntimer) || !isDigging) return;
  isDigging = false;
  ShowDrills(false);
  if (PowerSettings* power = PowerSettings::Instance.get()) power->TurnOffBlink();
}

void PlayerController3D::AnimateBodies(float stick) {
  if (isDigging) {
    if (platform::Animator* body = anim.get())
      body->set_float("Blend", std::clamp(stick + 1.1f, 1.0f, 2.0f));
    return;
  }
  const float blend = stick > 0 ? 1.0f : 0.0f;
  if (platform::Animator* body = anim.get()) body->set_float("Blend", blend);
  SetTrailBlend(blend);
  AnimateEscort(stick > 0);
}

bool PlayerController3D::Steer(float stick) {
  platform::Rigidbody* body = rb.get();
  if (!(stick > kStickDeadZone) || MapScreenShowing()) {
    if (body) body->is_kinematic = true;
    if (platform::Animator* b = boasanim.get()) b->set_float("Blend", 0);
    return false;
  }
  if (body) body->is_kinematic = false;
  Object& self = object();
  const Vec3 at = self.position();
  self.look_at(at + Vec3(Direction.x, 0, Direction.y));
  // One fixed step per tick: how far the stick is pushed past the dead zone does not matter.
  Vec3 next = at + self.forward() * moveSpeed;
  next.y = startY.y;
  self.set_position(next);
  return true;
}

void PlayerController3D::CutTunnel() {
  const int before = terrainCutTimer++;
  if (before % 2 != 0) return;
  if (AntClipper* clipper = AntClipper::Instance.get()) clipper->RuntimeClipping();
}

Vec2 PlayerController3D::Stick() const {
  const platform::Scene* scene = platform::Scene::current();
  const platform::Input* input = scene ? scene->system<platform::Input>() : nullptr;
  return input ? input->joystick().direction : Vec2(0, 0);
}

void PlayerController3D::SetTrailBlend(float blend) {
  for (const auto& record : allAnt)
    if (Ant* ant = record.get())
      if (platform::Animator* an = ant->anim.get()) an->set_float("Blend", blend);
}

// --- digging -----------------------------------------------------------------------------------

void PlayerController3D::StartDigging(Object& soil) {
  digCoolDowntimer = 0;
  isDigging = true;
  ShowDrills(true);
  const DestructibleBlock* block = soil.get_component<DestructibleBlock>();
  const std::string zone = block ? block->ZoneName : std::string();
  PowerSettings* power = PowerSettings::Instance.get();
  if (zone == "Zone1") {
    currentZone = "Zone1";
    if (power) power->TurnOffBlink();
  } else if (zone == "Zone2") {
    currentZone = "Zone2";
    const LevelManager* levels = LevelManager::Instance.get();
    const float speed = power ? power->AntDigSpeedCount() : 0;
    const float required = levels ? levels->requireZone2Speed : 0;
    platform::log_error("PowerSettings.Instance.AntDigSpeedCount " + platform::float_text(speed));
    platform::log_error("LevelManager.Instance.requireZone2Speed " +
                        platform::float_text(required));
    // Too slow for this soil: the speed upgrade blinks.
    if (power && speed < required) power->TurnOnBlink();
  }
  const Object* effect = digEffectObjecttrans.get();
  AntDigEffect(effect ? effect->position() : object().position());
}

void PlayerController3D::TryLoopCapture(Object& other) {
  const Ant* ant = other.get_component_in_children<Ant>();
  if (!ant || ant->index < kLoopAntIndex || !(digRoundCoolDowntimer > digRoundDownTime)) return;
  digRoundCoolDowntimer = 0;
  antIndex = ant->index;
  if (RoundClipper* round = RoundClipper::Instance.get()) round->RuntimeRoundClipping();
}

void PlayerController3D::ShowDrills(bool digging) {
  const int character = CharacterIndex();
  if (character == 0) return;
  const PowerSettings* power = PowerSettings::Instance.get();
  if (!power) return;
  const auto c = static_cast<std::size_t>(character);
  auto show = [c](const std::vector<platform::Ref<Object>>& hand, bool on) {
    if (c < hand.size())
      if (Object* o = hand[c].get()) o->set_active(on);
  };
  for (const DrillObjectClass& row : power->DrillObjects) {
    show(row.LeftHandObjectData, false);
    show(row.RightHandObjectData, false);
  }
  const int level = PowerSettings::AntDigSpeedCount110();
  if (level < 0 || static_cast<std::size_t>(level) >= power->DrillObjects.size()) return;
  const DrillObjectClass& row = power->DrillObjects[static_cast<std::size_t>(level)];
  show(row.LeftHandObjectData, digging);
  show(row.RightHandObjectData, !digging);
}

}  // namespace burrow
