// The autopilot's queen errand: walk over the eggs lying in the egg rows, so they hatch.

#include "player/autopilot_errands.hpp"
#include "player/player_controller.hpp"

namespace burrow {

namespace {

// The autopilot stops within its arrival distance of a goal: aiming this far past the egg, on
// the line from the leader, stops the leader right on it.
constexpr float kPastTheEgg = 1.4f;
constexpr float kAtTheBed = 3;  // [world units]

}  // namespace

std::optional<platform::Vec3> HatchEggsWhere() {
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  const platform::Object* rows = leader ? leader->EggPlacement.get() : nullptr;
  if (!rows) return std::nullopt;
  const platform::Vec3 at = leader->object().position();
  int lying = 0;
  const platform::Object* nearest = nullptr;
  float nearest_d = 0;
  for (const platform::Object* row : rows->children())
    for (const platform::Object* egg : row->children()) {
      if (!egg->active_in_hierarchy()) continue;
      ++lying;
      const platform::Vec3 e = egg->position();
      const float d = glm::length(platform::Vec3(e.x - at.x, 0, e.z - at.z));
      if (!nearest || d < nearest_d) {
        nearest = egg;
        nearest_d = d;
      }
    }
  // A trip pays once the rows are all but full (the next egg would wait); once at the bed, the
  // rest go too.
  const int room = leader->EggRowSlots * static_cast<int>(rows->child_count());
  if (!nearest || (lying < room - 1 && nearest_d > kAtTheBed)) return std::nullopt;
  const platform::Vec3 e = nearest->position();
  platform::Vec3 ahead{e.x - at.x, 0, e.z - at.z};
  if (nearest_d > 1e-3f) ahead *= kPastTheEgg / nearest_d;
  return e + ahead;
}

}  // namespace burrow
