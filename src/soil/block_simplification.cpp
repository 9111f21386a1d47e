#include "soil/block_simplification.hpp"

#include <cmath>

namespace burrow {
namespace {

// Scratch reused by every rebuild (single game thread).
struct Scratch {
  std::vector<int> removed;
  std::vector<int> masks;
  Polygon kept;
};
Scratch& scratch() {
  static Scratch s;
  return s;
}

// The open strip is the tail of `edges.points` after the last end. Closing keeps it only when it
// has at least two points.
void close_strip(WallStrips& edges) {
  const std::uint32_t begin = edges.ends.empty() ? 0 : edges.ends.back();
  const auto size = static_cast<std::uint32_t>(edges.points.size()) - begin;
  if (size < 2)
    edges.points.resize(begin);
  else
    edges.ends.push_back(begin + size);
}

}  // namespace

int BlockSimplification::GetMask(IntPoint p) noexcept {
  int m = 0;
  if (p.X == currentLowerPoint.X) m |= 1;
  if (p.X == currentUpperPoint.X) m |= 2;
  if (p.Y == currentLowerPoint.Y) m |= 4;
  if (p.Y == currentUpperPoint.Y) m |= 8;
  return m;
}

bool BlockSimplification::PointNotLieOnEdges(IntPoint p) noexcept {
  const std::int64_t e = epsilon;
  return p.X - currentLowerPoint.X - e >= 1 && p.Y - e - currentLowerPoint.Y >= 1 &&
         currentUpperPoint.X - (e + p.X) >= 1 && currentUpperPoint.Y - (e + p.Y) >= 1;
}

void BlockSimplification::RamerDouglasPeucker(const Polygon& points, std::span<int> removed,
                                              int start, int end, int& count) {
  while (end - start >= 2) {
    const IntPoint a = points[static_cast<std::size_t>(start)];
    const IntPoint b = points[static_cast<std::size_t>(end)];
    const std::int64_t dx = b.X - a.X;
    const std::int64_t dy = b.Y - a.Y;
    const float len = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    float largest = 0;
    int index = 0;
    if (len > 0) {
      const float nx = static_cast<float>(-dy) / len;
      const float ny = static_cast<float>(dx) / len;
      const float offset = nx * static_cast<float>(a.X) + ny * static_cast<float>(a.Y);
      for (int i = start + 1; i <= end - 1; ++i) {
        const IntPoint p = points[static_cast<std::size_t>(i)];
        const float d =
            std::fabs(nx * static_cast<float>(p.X) + ny * static_cast<float>(p.Y) - offset);
        if (d > largest) {  // strictly: the first of equal distances wins
          largest = d;
          index = i;
        }
      }
    } else {
      // Both ends on one spot (an outline that touches itself there): the line has no
      // direction, so measure from the spot instead of dividing by zero.
      for (int i = start + 1; i <= end - 1; ++i) {
        const IntPoint p = points[static_cast<std::size_t>(i)];
        const float d = std::hypot(static_cast<float>(p.X - a.X), static_cast<float>(p.Y - a.Y));
        if (d > largest) {
          largest = d;
          index = i;
        }
      }
    }
    if (largest > static_cast<float>(epsilon)) {
      RamerDouglasPeucker(points, removed, start, index, count);
      start = index;
      continue;
    }
    for (int i = start + 1; i < end; ++i) {
      if (PointNotLieOnEdges(points[static_cast<std::size_t>(i)])) {
        removed[static_cast<std::size_t>(i)] = 1;
        ++count;
      }
    }
    return;
  }
}

const Polygon* BlockSimplification::Execute(const Polygon& polygon, WallStrips& edges) {
  const std::size_t n = polygon.size();
  if (n < 2) return nullptr;
  Scratch& s = scratch();
  s.removed.assign(n, 0);
  int count = 0;
  if (epsilon > 0)
    RamerDouglasPeucker(polygon, s.removed, 0, static_cast<int>(n) - 1, count);

  s.kept.clear();
  s.masks.clear();
  for (std::size_t i = 0; i < n; ++i) {
    if (s.removed[i] == 1) continue;
    s.kept.push_back(polygon[i]);
    s.masks.push_back(GetMask(polygon[i]));
  }

  // Strips break wherever a segment runs along a cell bound (both ends share a bound bit).
  const std::size_t r = s.kept.size();
  edges.points.reserve(edges.points.size() + r + 1);
  for (std::size_t k = 0; k < r; ++k) {
    const std::size_t j = (r + k - 1) % r;
    if ((s.masks[k] & s.masks[j]) != 0) close_strip(edges);
    edges.points.push_back(VectorEx::ToVector2f(s.kept[k]));
  }
  if ((s.masks[0] & s.masks[r - 1]) != 0) close_strip(edges);
  edges.points.push_back(VectorEx::ToVector2f(s.kept[0]));
  close_strip(edges);
  return &s.kept;
}

}  // namespace burrow
