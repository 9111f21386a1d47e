#pragma once
// The soil's fixed-point plane. Block polygons and clip shapes are Clipper paths of 64-bit points
// in 1/100000 world unit, in the terrain plane: x follows world X, y follows world Z.

#include <cstdint>

#include <polyclipping/clipper.hpp>

#include "platform/math/math.hpp"

namespace burrow {

using IntPoint = ClipperLib::IntPoint;
using Polygon = ClipperLib::Path;      // an ordered ring of points
using PolygonSet = ClipperLib::Paths;  // the soil of one cell

struct VectorEx {
  static constexpr float float2int64 = 100000.0f;  // fixed-point units per world unit

  // Coordinates are clamped to this many fixed-point units (10^10 world units): far beyond any
  // grid, and well inside what Clipper and our 64-bit products accept.
  static constexpr std::int64_t kMaxCoordinate = 1'000'000'000'000'000;

  // (v.x × 100000, v.y × 100000), each truncated toward zero. NaN becomes 0 and huge values
  // the clamp, so a broken clip shape never turns into undefined integer conversions.
  [[nodiscard]] static IntPoint ToVector2i(platform::Vec2 v) noexcept;
  [[nodiscard]] static platform::Vec2 ToVector2f(IntPoint p) noexcept;
  [[nodiscard]] static platform::Vec3 ToVector3f(IntPoint p) noexcept;
  [[nodiscard]] static platform::Vec3 ToVector3f(platform::Vec2 v) noexcept { return {v.x, v.y, 0}; }

  // A float to a fixed-point integer by truncation, with the clamp above.
  [[nodiscard]] static std::int64_t ToFixed(float scaled) noexcept;
};

}  // namespace burrow
