#include "player/autopilot_errands.hpp"

#include <vector>

namespace burrow {

std::span<const AutopilotErrand> AutopilotErrands() {
  // One line per errand: {"name", Where, At}.
  static const std::vector<AutopilotErrand> kErrands = {
      {"escort", EscortErrandWhere},
      {"pay a pad", PayPadWhere, nullptr},
      {"worker shop", WorkerShopWhere, WorkerShopAt},
  };
  return kErrands;
}

}  // namespace burrow
