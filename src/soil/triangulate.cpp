/*
 * Cuts a polygon ring into triangles by sliding a window of three neighbouring corners around it
 * and clipping the middle one whenever they form an ear. Execute and ExecuteRing check their
 * input, then share clip_ears, differing only in how a ring position maps to a vertex index.
 */
#include "soil/triangulate.hpp"

namespace burrow {
namespace {

using platform::Vec2;
using platform::Vec3;

// In double: the inputs are floats, and their products decide which slivers are ears.
double cross(Vec2 a, Vec2 b, Vec2 c) noexcept {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

Vec2 xy(const Vec3& v) noexcept { return {v.x, v.y}; }

// One buffer kept between calls to save allocations, so two threads must not triangulate at once.
std::vector<std::uint8_t>& done_scratch() {
  static std::vector<std::uint8_t> done;
  return done;
}

// The clipper itself, over ring positions 0..m-1; `at(k)` is the vertex index of position k.
template <class At>
void clip_ears(std::span<const Vec3> v, std::size_t m, At at,
               std::vector<std::uint32_t>& triangles) {
  if (m < 3) return;
  if (m == 3) {
    triangles.insert(triangles.end(), {at(0), at(1), at(2)});
    return;
  }
  auto& done = done_scratch();
  done.assign(m, 0);
  std::size_t i0 = 0, i1 = 1, i2 = 2;
  std::size_t remaining = m;
  // The step cap ends the walk when no ear is left, as in a counter-clockwise ring; triangles
  // already appended stay. The clockwise square 0, 1, 2, 3 gives (0, 1, 2), then (0, 2, 3).
  for (std::size_t step = 0; step < 3 * m + 1; ++step) {
    const Vec2 a = xy(v[at(i0)]), b = xy(v[at(i1)]), c = xy(v[at(i2)]);
    if (Triangulate::TriangleIsClockwise(a, b, c)) {
      bool ear = true;
      for (std::size_t k = 0; k < m && ear; ++k) {
        if (k == i0 || k == i1 || k == i2 || done[k]) continue;
        // Bridged holes repeat vertices; a copy lying on a corner is not strictly inside, so it
        // does not block the ear.
        if (Triangulate::TriangleContainsPoint(a, b, c, xy(v[at(k)]))) ear = false;
      }
      if (ear) {
        triangles.insert(triangles.end(), {at(i0), at(i1), at(i2)});
        if (remaining == 3) return;
        done[i1] = 1;
        --remaining;
        // The shift below then keeps i0 as the first corner, with the clipped one gone.
        i1 = i0;
      }
    }
    std::size_t next = i2;
    for (std::size_t c2 = 1; c2 <= m; ++c2) {
      const std::size_t k = (i2 + c2) % m;
      if (!done[k]) {
        next = k;
        break;
      }
    }
    i0 = i1;
    i1 = i2;
    i2 = next;
  }
}

}  // namespace

bool Triangulate::TriangleIsClockwise(Vec2 a, Vec2 b, Vec2 c) noexcept {
  return cross(a, b, c) <= 0;
}

// Accepts either winding, as the three signs only have to agree.
bool Triangulate::TriangleContainsPoint(Vec2 a, Vec2 b, Vec2 c, Vec2 p) noexcept {
  const double d1 = cross(c, a, p);
  const double d2 = cross(a, b, p);
  const double d3 = cross(b, c, p);
  return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

void Triangulate::Execute(std::span<const Vec3> vertices, int start, int end,
                          std::vector<std::uint32_t>& triangles) {
  if (start < 0 || end > static_cast<int>(vertices.size()) || end - start < 3) return;
  const auto first = static_cast<std::uint32_t>(start);
  clip_ears(vertices, static_cast<std::size_t>(end - start),
            [first](std::size_t k) { return first + static_cast<std::uint32_t>(k); },
            triangles);
}

void Triangulate::ExecuteRing(std::span<const Vec3> vertices, std::span<const std::uint32_t> ring,
                              std::vector<std::uint32_t>& triangles) {
  // Checked before clipping, so a bad index appends nothing.
  for (std::uint32_t i : ring)
    if (i >= vertices.size()) return;
  clip_ears(vertices, ring.size(), [ring](std::size_t k) { return ring[k]; }, triangles);
}

}  // namespace burrow
