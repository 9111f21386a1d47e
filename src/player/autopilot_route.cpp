#include "player/autopilot_route.hpp"

#include <algorithm>
#include <cmath>

#include "economy/cabin_unlock_recruiter.hpp"
#include "levels/level_details.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

namespace {

using platform::Object;
using platform::Vec3;

constexpr float kGateHalfWidth = 0.9f;  // [world units] of the gap the pad stands before
constexpr float kInnerDepth = 0.6f;     // the inner gate point, as a share of the fence's reach

// The fence's reach from the area's middle, along its own axes; 0 without a fence.
float FenceReach(const Object& area) {
  const Object* fence = area.find_child("Fence");
  float reach = 0;
  if (!fence) return reach;
  for (const Object* side : fence->children()) {
    const Vec3 p = side->local_position();
    reach = std::max({reach, std::abs(p.x), std::abs(p.z)});
  }
  return reach;
}

bool Inside(Vec3 local, float reach) {
  return std::abs(local.x) < reach && std::abs(local.z) < reach;
}

// One area's say on the way; `to` when it has none.
Vec3 RouteThrough(const Object& area, const Object& pad, Vec3 from, Vec3 to) {
  const float reach = FenceReach(area);
  if (reach <= 0) return to;
  const Vec3 a = area.inverse_transform_point(from);
  const Vec3 b = area.inverse_transform_point(to);
  const bool in_a = Inside(a, reach);
  if (in_a == Inside(b, reach)) return to;
  // The gate lies between the middle and the pad; the leader walks its line.
  Vec3 out = area.inverse_transform_point(pad.position());
  out.y = 0;
  const float length = std::sqrt(out.x * out.x + out.z * out.z);
  if (length <= reach) return to;
  const Vec3 axis = out / length;
  const float inner = reach * kInnerDepth;
  const float along = a.x * axis.x + a.z * axis.z;
  const bool on_the_line = std::abs(a.x * axis.z - a.z * axis.x) < kGateHalfWidth;
  // Out: to the inner gate point, then along the line to the pad. In: the other way round.
  const bool next_is_pad = in_a ? on_the_line && along > 0.9f * inner : !(on_the_line && along > 0);
  return area.transform_point(next_is_pad ? out : axis * inner);
}

}  // namespace

Vec3 RouteAroundFences(Vec3 from, Vec3 to) {
  const LevelDetails* level = LevelDetails::Instance.get();
  if (!level) return to;
  for (const auto& entry : level->CabinUnlockedItemList) {
    const Object* item = entry.get();
    const auto* cabin = item ? item->get_component<CabinUnlockRecruiter>() : nullptr;
    const Object* pad = cabin ? cabin->AreaUnlock.get() : nullptr;
    if (!pad) continue;
    const Vec3 way = RouteThrough(*item, *pad, from, to);
    if (way != to) return way;
  }
  return to;
}

}  // namespace burrow
