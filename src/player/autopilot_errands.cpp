/*
 * Builds the errand table once, as a function-local static, so the span handed out stays valid for
 * later callers, and turns a target into a goal slightly beyond it for errands that must stop on
 * the spot.
 */
#include "player/autopilot_errands.hpp"

#include <vector>

#include "player/player_controller.hpp"

namespace burrow {

platform::Vec3 StopOn(platform::Vec3 target, float past) {
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  if (!leader) return target;
  const platform::Vec3 at = leader->object().position();
  // Height is left out, so the shift is level and the result keeps the target's own y.
  const platform::Vec3 ahead{target.x - at.x, 0, target.z - at.z};
  const float d = glm::length(ahead);
  // Leader at x 0, target at x 10, `past` 1.4: the goal is x 11.4. Nearly on the target there is
  // no direction to extend, and d could be zero.
  return d < 1e-3f ? target : target + ahead * (past / d);
}

std::span<const AutopilotErrand> AutopilotErrands() {
  // One line per errand: {"name", Where, At, rest when done [s]}.
  static const std::vector<AutopilotErrand> kErrands = {
      {"follow the guide", FollowTheGuideWhere, nullptr},
      {"hatch the eggs", HatchEggsWhere, nullptr, 60},
      {"escort", EscortErrandWhere},
      {"pay a pad", PayPadWhere, nullptr},
      {"worker shop", WorkerShopWhere, WorkerShopAt},
      {"take a booster stand's offer", BoosterStandWhere, BoosterStandAt},
      {"close a loop around a rock", RockLoopWhere, nullptr, 30},
  };
  return kErrands;
}

}  // namespace burrow
