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
#include "platform/scene/object.hpp"

namespace burrow {

struct AutopilotErrand {
  const char* name;
  // Where the leader should walk now; nothing when the errand has nothing to do.
  std::optional<platform::Vec3> (*where)();
  // Called on every frame the leader stands at `where` (a pop-up's buttons, say); may be empty.
  void (*at)() = nullptr;
  // [s] Once done, not tried again for this long: an errand that would fill the leader's time
  // (there is always another rock) leaves room for digging.
  float restWhenDone = 0;
};

// Spending pads (autopilot_pads.cpp): an offered pad the wallet pays off in full; of one fruit
// cabin or upgrade centre, the shown pad the wallet pays off in full.
[[nodiscard]] std::optional<platform::Vec3> PayPadWhere();
[[nodiscard]] std::optional<platform::Vec3> PayablePadOf(const platform::Object& item);
// While a spider is live: gather the waiting soldiers, then lead them into its arena.
[[nodiscard]] std::optional<platform::Vec3> EscortErrandWhere();
// Queen (autopilot_queen.cpp): the eggs lying in the egg rows, to walk over and hatch once the
// rows are all but full; the nearest egg, whenever one lies there.
[[nodiscard]] std::optional<platform::Vec3> HatchEggsWhere();
[[nodiscard]] std::optional<platform::Vec3> FirstEggWhere();
// Rocks and boosters (autopilot_boosters.cpp): loops round the nearest fruit rock; a booster
// stand's offer, taken at its pop-up.
[[nodiscard]] std::optional<platform::Vec3> RockLoopWhere();
[[nodiscard]] std::optional<platform::Vec3> BoosterStandWhere();
void BoosterStandAt();

// Worker ants are at work and the worker shop has something affordable: to its cabin, where
// the open shop's buttons are pressed.
std::optional<platform::Vec3> WorkerShopWhere();
void WorkerShopAt();

// The tutorial level (autopilot_tutorial.cpp): where the guide arrow's step needs the leader
// (the first item, the sell place with a load, the first egg, a pad it points at).
[[nodiscard]] std::optional<platform::Vec3> FollowTheGuideWhere();
// The tutorial level's guide still has steps to point at.
[[nodiscard]] bool TheGuideLeads();

// The autopilot stops within its arrival distance of a goal: the point `past` beyond `target` on
// the line from the leader, so the leader stops on the target itself (a pad pays only a leader
// inside it; an egg hatches under it).
[[nodiscard]] platform::Vec3 StopOn(platform::Vec3 target, float past);

// The game's errands, in the order they are tried.
[[nodiscard]] std::span<const AutopilotErrand> AutopilotErrands();

}  // namespace burrow
