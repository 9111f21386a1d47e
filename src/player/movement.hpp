#pragma once
// The leader's movement and digging state: steered by the stick at its dig speed, digging while it
// touches soil, and the timers of the dug-cube spawns and the loop capture.

#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/math/math.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

struct LeaderMovement {
  float moveSpeed = 5;         // distance per physics tick; AntDigSpeedCount × 0.01 every frame
  int gap = 10;                // trail spacing in samples, recomputed every frame
  platform::Vec3 Direction{0, 0, 0};  // the stick of this physics tick as (x, y, 0)
  platform::Ref<platform::Rigidbody> rb;  // moved by position, never by velocity
  bool isDigging = false;             // in soil; read by the drill visuals
  float digCoolDownTime = 1;          // [s] without a soil contact after which digging ends
  float digCoolDowntimer = 1;         // [s] since the last soil contact
  float digRoundDownTime = 2;         // [s] at least between two loop captures
  float digRoundCoolDowntimer = 2;    // [s] since the last loop capture
  platform::Ref<platform::Object> digEffectObjecttrans;  // where the dig effect plays
  platform::Ref<platform::Animator> anim;      // body animation ("Blend")
  platform::Ref<platform::Animator> boasanim;  // second controller, driven by stick use
  int antIndex = 0;             // `index` of the trail ant touched by the last loop capture
  bool isRecruting = false;     // a shop recruit is arriving; the leader stands still
  platform::Ref<platform::Object> TriggerObjectBlock;  // the dig trigger
  platform::Ref<platform::Object> InstObjectBlock;     // parent of the block-spawn point
  platform::Ref<platform::Object> InstObjectTrans;     // where dug-out cubes are spawned
  std::vector<platform::Ref<platform::Object>> PowerDrillObject;  // drill booster visuals
  platform::Ref<platform::Object> PowerMagnetObject;              // magnet booster visual
  platform::Vec3 startY{0, 0, 0};  // start position; its y is the travel height
  int terrainCutTimer = 0;         // physics ticks that reached the tunnel cut
  float DigTimeZone1 = 1;          // [s] between dig spawns in "Zone1" (written as a pair)
  float DigTimeZone2 = 1;          // [s] between dig spawns in "Zone2"
  float DigTimer = 1;              // [s] since the last dig spawn
  std::string currentZone = "Zone1";  // zone of the last soil contact

  static constexpr float kStickDeadZone = 0.1f;
  static constexpr int kLoopAntIndex = 5;  // touching this trail ant or a later one closes a loop
};

}  // namespace burrow
