#pragma once
// The autopilot's errands: between loads of fruit, the built-in player runs the first errand of
// the table that has something to do (hatch the eggs, pay a pad, lead an escort, ...).
//
// An errand decides from the game's state alone, with no memory of its own, so a reload, a paid
// pad or a dead spider simply ends it. To add one: write its two functions in
// player/autopilot_<concern>.cpp, declare them below, and add a line to the table in
// autopilot_errands.cpp. Earlier lines win.

#include <optional>
#include <span>

#include "platform/math/math.hpp"

namespace burrow {

struct AutopilotErrand {
  const char* name;
  // Where the leader should walk now; nothing when the errand has nothing to do.
  std::optional<platform::Vec3> (*where)();
  // Called on every frame the leader stands at `where` (a pop-up's buttons, say); may be empty.
  void (*at)() = nullptr;
};

// Spending pads (autopilot_pads.cpp): an offered pad the wallet pays off in full.
[[nodiscard]] std::optional<platform::Vec3> PayPadWhere();
// While a spider is live: gather the waiting soldiers, then lead them into its arena.
[[nodiscard]] std::optional<platform::Vec3> EscortErrandWhere();
// Queen (autopilot_queen.cpp): the eggs lying in the egg rows, to walk over and hatch.
[[nodiscard]] std::optional<platform::Vec3> HatchEggsWhere();
// Rocks and boosters (autopilot_boosters.cpp): loops round the nearest fruit rock; a booster
// stand's offer, taken at its pop-up.
[[nodiscard]] std::optional<platform::Vec3> RockLoopWhere();
[[nodiscard]] std::optional<platform::Vec3> BoosterStandWhere();
void BoosterStandAt();

// Worker ants are at work and the worker shop has something affordable: to its cabin, where
// the open shop's buttons are pressed.
std::optional<platform::Vec3> WorkerShopWhere();
void WorkerShopAt();

// The game's errands, in the order they are tried.
[[nodiscard]] std::span<const AutopilotErrand> AutopilotErrands();

}  // namespace burrow
