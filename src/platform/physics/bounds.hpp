#pragma once
// An axis-aligned box in world space: a collider's bounds, a query region.

#include <algorithm>

#include "platform/math/math.hpp"

namespace platform {

struct Bounds {
  Vec3 min{0, 0, 0};  // lowest corner [m]
  Vec3 max{0, 0, 0};  // highest corner [m]

  [[nodiscard]] static Bounds from_center_size(Vec3 center, Vec3 size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }
  [[nodiscard]] Vec3 center() const { return (min + max) * 0.5f; }
  [[nodiscard]] Vec3 size() const { return max - min; }
  [[nodiscard]] Vec3 extents() const { return (max - min) * 0.5f; }
  // Points on a face count as inside.
  [[nodiscard]] bool contains(Vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
  }
  [[nodiscard]] bool intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  void encapsulate(Vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace platform
