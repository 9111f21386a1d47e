// Steering and digging: the steps of the two ticks that move the leader, the tunnel cut, and
// what a soil contact starts.

#include "player/player_controller.hpp"

#include <cmath>

#include "economy/power_settings.hpp"
#include "levels/level_manager.hpp"
#include "platform/format/number_text.hpp"
#include "platform/log/log.hpp"
#include "platform/time/clock.hpp"
#include "player/ant.hpp"
#include "presentation/character_change_script.hpp"
#include "presentation/effect_manager.hpp"
#include "presentation/ui_manager.hpp"
#include "soil/ant_clipper.hpp"
#include "soil/block_manager.hpp"
#include "soil/destructible_block.hpp"
#include "soil/destructible_terrain.hpp"
#include "soil/round_clipper.hpp"

namespace burrow {

using platform::Object;
using platform::Vec3;

// --- frame tick --------------------------------------------------------------------------------

void PlayerController3D::SpawnDugCubes() {
  // DigTimer keeps counting in update while nothing is dug, so a dig that starts after a long
  // pause can spawn a cube in its first frame.
  if (!isDigging) return;
  const DestructibleTerrain* terrain = DestructibleTerrain::Instance.get();
  const float period = (currentZone == "Zone1" ? DigTimeZone1 : DigTimeZone2) +
                       (terrain ? terrain->LevelZoneTimer : 0.0f);
  if (DigTimer <= period) return;
  // Restarts from zero instead of subtracting the period, so a slow frame yields one cube and the
  // excess time is dropped.
  DigTimer = 0;
  BlockManager* blocks = BlockManager::Instance.get();
  const Object* at = InstObjectTrans.get();
  if (blocks) blocks->CreateBlock(at ? at->position() : object().position(), currentZone);
}

// --- physics tick ------------------------------------------------------------------------------

void PlayerController3D::EndDiggingAfterCoolDown() {
  // fixed_update advances the timer just before this call and StartDigging sets it back to 0, so
  // digging lasts until a full digCoolDownTime passes without a new soil contact.
  if (!(digCoolDownTime <= digCoolDowntimer) || !isDigging) return;
  isDigging = false;
  ShowDrills(false);
  if (PowerSettings* power = PowerSettings::Instance.get()) power->TurnOffBlink();
}

void PlayerController3D::AnimateBodies(float stick) {
  if (isDigging) {
    // While digging, the blend lies between 1 and 2: a resting stick gives 1.1, half a push 1.6,
    // and 0.9 or more gives 2. The early return leaves the trail's and the escort's animation as
    // they were.
    if (platform::Animator* body = anim.get())
      body->set_float("Blend", std::clamp(stick + 1.1f, 1.0f, 2.0f));
    return;
  }
  const float blend = stick > 0 ? 1.0f : 0.0f;
  if (platform::Animator* body = anim.get()) body->set_float("Blend", blend);
  SetTrailBlend(blend);
  AnimateEscort(stick > 0);
}

// Returns false when the stick is at or under the dead zone or the map is open. fixed_update then
// stops, so the trail, the escort and the tunnel cut wait as well.
bool PlayerController3D::Steer(float stick) {
  platform::Rigidbody* body = rb.get();
  const UiManager* ui = UiManager::Instance.get();
  const Object* map = ui ? ui->MapScreen.get() : nullptr;
  if (!(stick > kStickDeadZone) || (map && map->active_in_hierarchy())) {
    if (body) body->is_kinematic = true;
    if (platform::Animator* b = boasanim.get()) b->set_float("Blend", 0);
    return false;
  }
  if (body) body->is_kinematic = false;
  Object& self = object();
  const Vec3 at = self.position();
  // The stick's y becomes world z: the leader moves on the horizontal plane.
  self.look_at(at + Vec3(Direction.x, 0, Direction.y));
  // One fixed step per tick: how far the stick is pushed past the dead zone does not matter.
  Vec3 next = at + self.forward() * moveSpeed;
  // The height recorded in start() is written back with each step, so height differences cannot
  // build up.
  next.y = startY.y;
  self.set_position(next);
  return true;
}

void PlayerController3D::CutTunnel() {
  // The old count is tested, so the first tick to get here cuts (0), the next does not (1), and
  // the third does (2). The count grows only on ticks where steering, trail and escort all went
  // through.
  const int before = terrainCutTimer++;
  if (before % 2 != 0) return;
  if (AntClipper* clipper = AntClipper::Instance.get()) clipper->RuntimeClipping();
}

// --- digging -----------------------------------------------------------------------------------

void PlayerController3D::SetDigSetup(Vec3 triggerAt, Vec3 spawnAt, float zone1, float zone2) {
  if (Object* trigger = TriggerObjectBlock.get()) trigger->set_local_position(triggerAt);
  if (Object* spawn = InstObjectBlock.get()) spawn->set_local_position(spawnAt);
  DigTimeZone1 = zone1;
  DigTimeZone2 = zone2;
}

void PlayerController3D::StartDigging(Object& soil) {
  // Each contact restarts the cool-down that EndDiggingAfterCoolDown watches.
  digCoolDowntimer = 0;
  isDigging = true;
  ShowDrills(true);
  const DestructibleBlock* block = soil.get_component<DestructibleBlock>();
  // A contact without a block, or with another zone name, changes neither currentZone nor the
  // blinking, but still counts as digging and plays the effect.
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
    // Asked first so that the texts are not built when nothing would be written.
    if (platform::log_writes()) {
      platform::log_error("PowerSettings.Instance.AntDigSpeedCount " + platform::float_text(speed));
      platform::log_error("LevelManager.Instance.requireZone2Speed " +
                          platform::float_text(required));
    }
    // Too slow for this soil: the speed upgrade blinks.
    if (power && speed < required) power->TurnOnBlink();
  }
  const Object* effect = digEffectObjecttrans.get();
  if (EffectManager* effects = EffectManager::Instance.get())
    effects->ExecuteAntDigEffect(effect ? effect->position() : object().position());
}

void PlayerController3D::TryLoopCapture(Object& other) {
  const Ant* ant = other.get_component_in_children<Ant>();
  // Trail ants with an index under 5 do not close a loop, and a capture needs more than
  // digRoundDownTime seconds since the last one.
  if (!ant || ant->index < kLoopAntIndex || !(digRoundCoolDowntimer > digRoundDownTime)) return;
  digRoundCoolDowntimer = 0;
  // Must be set before the clipping starts, because the loop capture reads it through
  // LoopAntIndex().
  antIndex = ant->index;
  if (RoundClipper* round = RoundClipper::Instance.get()) round->RuntimeRoundClipping();
}

void PlayerController3D::ShowDrills(bool digging) {
  const int character = CharacterChangeScript::Current();
  if (character == 0) return;
  const PowerSettings* power = PowerSettings::Instance.get();
  if (!power) return;
  const auto c = static_cast<std::size_t>(character);
  auto show = [c](const std::vector<platform::Ref<Object>>& hand, bool on) {
    if (c < hand.size())
      if (Object* o = hand[c].get()) o->set_active(on);
  };
  // Hides this character's drills in every row first, since the level may have changed since the
  // last call and the drill of the old row would stay visible.
  for (const DrillObjectClass& row : power->DrillObjects) {
    show(row.LeftHandObjectData, false);
    show(row.RightHandObjectData, false);
  }
  const int level = PowerSettings::AntDigSpeedCount110();
  // A level without a row leaves all of this character's drills hidden.
  if (level < 0 || static_cast<std::size_t>(level) >= power->DrillObjects.size()) return;
  const DrillObjectClass& row = power->DrillObjects[static_cast<std::size_t>(level)];
  // One hand shows at a time: left while digging, right otherwise.
  show(row.LeftHandObjectData, digging);
  show(row.RightHandObjectData, !digging);
}

}  // namespace burrow
