#pragma once
// Ear clipping of a block's top face. Only x and y of the vertices count. The block writes its
// outlines in reverse (clockwise), so the ears taken are the clockwise ones.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/math.hpp"

namespace burrow {

class Triangulate {
 public:
  // Ear-clips the ring of vertices [start, end) and appends the triangles to `triangles`.
  // Three points give one triangle as they stand; fewer give none.
  static void Execute(std::span<const platform::Vec3> vertices, int start, int end,
                      std::vector<std::uint32_t>& triangles);
  // The same over a ring of vertex indices (an outline with its holes bridged in, where some
  // vertices appear twice).
  static void ExecuteRing(std::span<const platform::Vec3> vertices,
                          std::span<const std::uint32_t> ring,
                          std::vector<std::uint32_t>& triangles);

  // (b − a) × (c − a) ≤ 0; a straight line counts as clockwise.
  [[nodiscard]] static bool TriangleIsClockwise(platform::Vec2 a, platform::Vec2 b,
                                                platform::Vec2 c) noexcept;
  // Strictly inside: a point on an edge or a corner is not.
  [[nodiscard]] static bool TriangleContainsPoint(platform::Vec2 a, platform::Vec2 b,
                                                  platform::Vec2 c, platform::Vec2 p) noexcept;
};

}  // namespace burrow
