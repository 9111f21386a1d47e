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

namespace {

struct LyingEggs {
  const platform::Object* nearest = nullptr;
  float distance = 0;  // [world units] from the leader to the nearest
  int count = 0;
};

LyingEggs Eggs(const PlayerController3D& leader, const platform::Object& rows) {
  LyingEggs eggs;
  const platform::Vec3 at = leader.object().position();
  for (const platform::Object* row : rows.children())
    for (const platform::Object* egg : row->children()) {
      if (!egg->active_in_hierarchy()) continue;
      ++eggs.count;
      const platform::Vec3 e = egg->position();
      const float d = glm::length(platform::Vec3(e.x - at.x, 0, e.z - at.z));
      if (!eggs.nearest || d < eggs.distance) {
        eggs.nearest = egg;
        eggs.distance = d;
      }
    }
  return eggs;
}


}  // namespace

std::optional<platform::Vec3> HatchEggsWhere() {
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  const platform::Object* rows = leader ? leader->EggPlacement.get() : nullptr;
  if (!rows) return std::nullopt;
  const LyingEggs eggs = Eggs(*leader, *rows);
  // A trip pays once the rows are all but full (the next egg would wait); once at the bed, the
  // rest go too.
  const int room = leader->EggRowSlots * static_cast<int>(rows->child_count());
  if (!eggs.nearest || (eggs.count < room - 1 && eggs.distance > kAtTheBed)) return std::nullopt;
  return StopOn(eggs.nearest->position(), kPastTheEgg);
}

std::optional<platform::Vec3> FirstEggWhere() {
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  const platform::Object* rows = leader ? leader->EggPlacement.get() : nullptr;
  if (!rows) return std::nullopt;
  const LyingEggs eggs = Eggs(*leader, *rows);
  if (!eggs.nearest) return std::nullopt;
  return StopOn(eggs.nearest->position(), kPastTheEgg);
}

}  // namespace burrow
