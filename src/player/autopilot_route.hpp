#pragma once
// The built-in player's way round fences: a fruit area is a fenced square entered only past its
// pad, so a straight line between inside and outside ends at the fence.

#include "platform/math/math.hpp"

namespace burrow {

// Where to walk now on the way from `from` to `to`: the area's gate, inside or out, while the
// two lie on different sides of an area's fence; `to` itself otherwise.
[[nodiscard]] platform::Vec3 RouteAroundFences(platform::Vec3 from, platform::Vec3 to);

}  // namespace burrow
