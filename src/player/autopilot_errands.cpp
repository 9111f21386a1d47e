#include "player/autopilot_errands.hpp"

#include <vector>

namespace burrow {

std::span<const AutopilotErrand> AutopilotErrands() {
  // One line per errand: {"name", Where, At}.
  static const std::vector<AutopilotErrand> kErrands = {
      {"hatch the eggs", HatchEggsWhere, nullptr},
      {"escort", EscortErrandWhere},
      {"pay a pad", PayPadWhere, nullptr},
      {"worker shop", WorkerShopWhere, WorkerShopAt},
      {"take a booster stand's offer", BoosterStandWhere, BoosterStandAt},
      {"close a loop around a rock", RockLoopWhere, nullptr},
  };
  return kErrands;
}

}  // namespace burrow
