// The built-in player's errands with rocks and boosters: close loops of the trail around the
// nearest fruit rock until it breaks, and take the offer of a booster stand standing in the open.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "economy/booster.hpp"
#include "levels/level_details.hpp"
#include "levels/power_drill_object.hpp"
#include "levels/rock_item.hpp"
#include "platform/physics/collider.hpp"
#include "platform/time/clock.hpp"
#include "player/autopilot_errands.hpp"
#include "player/player_controller.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

namespace {

using platform::Vec2;
using platform::Vec3;

constexpr float kMinLoop = 0.6f;   // [world units] the smallest circle worth walking
constexpr float kMaxLoop = 2.4f;   // [world units] the widest one
constexpr float kSwing = 5;          // [s] a lap's length swings over this long ...
constexpr float kSwingDepth = 0.4f;  // ... over this part of the stretch that closes a loop
constexpr float kAhead = 2;        // [world units] the stick aims this far along the circle
constexpr float kPull = 1.5f;      // how hard a leader off the circle turns back to it
constexpr float kStepBack = 2.5f;  // [world units] off a stand that came up under the leader
// Rocks and stands are taken on the way: one farther off than this waits until digging brings
// the leader near, so the level's goal is not held up by long walks.
constexpr float kNearRock = 10;    // [world units]
constexpr float kNearStand = 14;   // [world units]

Vec2 Ground(const Vec3& p) { return {p.x, p.z}; }

bool BagFull(const PlayerController3D& leader) {
  return leader.isBagFull || static_cast<int>(leader.BagObjects.size()) >= leader.Capacity();
}

// The circle the trail can close. A loop closes when the leader touches the kLoopAntIndex-th
// follower or a later one, so a lap should be as long as the trail up to somewhere between that
// follower and the last, measured along the followers as they stand (on a curve they cut inside
// the leader's path, and a circle sized from their nominal spacing comes out too long). Where in
// that stretch swings back and forth: on a steady circle the leader comes to rest on one
// follower, and a touch it never leaves cannot close a second loop.
std::optional<float> LoopRadius(const PlayerController3D& leader) {
  const std::size_t first = LeaderMovement::kLoopAntIndex - 1;  // snakeParts index of that follower
  if (leader.allAnt.size() <= first || leader.snakeParts.size() <= first) return std::nullopt;
  float trail = 0, to_first = 0;
  Vec3 previous = leader.object().position();
  for (std::size_t i = 0; i < leader.snakeParts.size(); ++i) {
    const platform::Object* part = leader.snakeParts[i].get();
    if (!part) continue;
    trail += glm::distance(Ground(previous), Ground(part->position()));
    previous = part->position();
    if (i == first) to_first = trail;
  }
  const float pi = std::numbers::pi_v<float>;
  const float t = static_cast<float>(std::fmod(platform::game_time(), double{kSwing}));
  const float where = 0.5f + kSwingDepth * std::sin(2 * pi * t / kSwing);
  // Half a follower's spacing short of that follower still touches it, and gives the swing room
  // when it is the last.
  const float from = to_first * (1 - 0.5f / LeaderMovement::kLoopAntIndex);
  const float lap = from + (trail - from) * where;
  // Only a trail too short at the far end of the swing has no loop: the swing alone must not
  // end the errand.
  if (trail / (2 * pi) < kMinLoop) return std::nullopt;
  return std::clamp(lap / (2 * pi), kMinLoop, kMaxLoop);
}

const platform::Object* NearestRock(Vec2 from) {
  const LevelDetails* level = LevelDetails::Instance.get();
  if (!level) return nullptr;
  const platform::Object* best = nullptr;
  float best_d = kNearRock;
  for (const auto& ref : level->roundClipperObjects) {
    const platform::Object* rock = ref.get();
    const RockItem* item = rock ? rock->get_component<RockItem>() : nullptr;
    if (!item || !rock->active_in_hierarchy() || rock->destroy_pending() || item->Health <= 0)
      continue;
    const float d = glm::distance(from, Ground(rock->position()));
    if (d < best_d) {
      best = rock;
      best_d = d;
    }
  }
  return best;
}

// A stand whose pop-up would open now: shown, not taken, and not held back by a running booster.
bool Open(const PowerDrillObject& stand, const Booster& booster) {
  if (stand.isUsed || !stand.object().active_in_hierarchy() || stand.object().destroy_pending())
    return false;
  const bool busy = booster.isPowerDrillOn || booster.isMagnetOn || booster.isTrippletOn;
  return !(booster.atATimeOneBooster && busy);
}

PowerDrillObject* NearestStand(Vec2 from) {
  const Booster* booster = Booster::Instance.get();
  if (!booster) return nullptr;
  PowerDrillObject* best = nullptr;
  float best_d = kNearStand;
  for (const auto& ref : booster->Stands) {
    PowerDrillObject* stand = ref.get();
    if (!stand || !Open(*stand, *booster)) continue;
    const float d = glm::distance(from, Ground(stand->object().position()));
    if (d < best_d) {
      best = stand;
      best_d = d;
    }
  }
  return best;
}

// With the level's goal met the leader heads for the map: no more detours.
bool GoalMet() {
  const UiManager* ui = UiManager::Instance.get();
  return ui && ui->LevelGoalMet();
}

}  // namespace

std::optional<Vec3> RockLoopWhere() {
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  if (!leader || BagFull(*leader) || GoalMet()) return std::nullopt;
  const std::optional<float> r = LoopRadius(*leader);
  if (!r) return std::nullopt;
  const Vec3 at = leader->object().position();
  const platform::Object* rock = NearestRock(Ground(at));
  if (!rock) return std::nullopt;
  const Vec3 c = rock->position();
  Vec2 out = Ground(at) - Ground(c);
  float d = glm::length(out);
  if (d < 1e-3f) {
    out = {0, -1};
    d = 1;
  }
  out /= d;
  // Far off: to the nearest point of the circle. On it: a point ahead, anticlockwise, turned in
  // or out by how far the leader is off the circle, so each frame's stick takes it round. The
  // point stays farther than the autopilot's "arrived", or it would stop.
  if (d > *r + kAhead) {
    const Vec2 p = Ground(c) + out * *r;
    return Vec3(p.x, at.y, p.y);
  }
  const Vec2 along{-out.y, out.x};
  const Vec2 aim = glm::normalize(along - out * (kPull * (d - *r) / *r));
  return Vec3(at.x + aim.x * kAhead, at.y, at.z + aim.y * kAhead);
}

std::optional<Vec3> BoosterStandWhere() {
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  if (!leader || GoalMet()) return std::nullopt;
  const Vec3 at = leader->object().position();
  const PowerDrillObject* stand = NearestStand(Ground(at));
  if (!stand) return std::nullopt;
  const Vec3 p = stand->object().position();
  // A stand that came up under the leader opens only once the leader steps on it from outside.
  const platform::Collider* volume = stand->object().get_component<platform::Collider>();
  if (!stand->isPopUpOn && volume && volume->bounds().contains(at))
    return Vec3(p.x, at.y, p.z - kStepBack);
  return Vec3(p.x, at.y, p.z);
}

void BoosterStandAt() {
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  UiManager* ui = UiManager::Instance.get();
  if (!leader || !ui) return;
  const PowerDrillObject* stand = NearestStand(Ground(leader->object().position()));
  if (!stand || !stand->isPopUpOn) return;
  // The pop-up's button, as a player taps it.
  switch (stand->PowerIndex) {
    case 0: ui->OnMountPressed_PowerDrill(); break;
    case 1: ui->OnMountPressed_PowerMagnet(); break;
    case 2: ui->OnMountPressed_PowerBoxTripple(); break;
    case 3: ui->OnMountPressed_PowerAntadd(); break;
    default: ui->openLevel1Bridge(); break;
  }
}

}  // namespace burrow
