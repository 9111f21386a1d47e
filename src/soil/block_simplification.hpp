#pragma once
// Thins a block's polygon after a cut (Ramer-Douglas-Peucker) and finds the runs of its outline
// that need side walls. Points on, or within the tolerance of, an inner cell edge are never
// removed and get no walls, so neighbouring cells keep matching borders.
//
// The tolerance and the cell bounds are shared state, set for the cell being rebuilt; every
// rebuild happens on the game thread, one at a time.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/math.hpp"
#include "soil/vector_ex.hpp"

namespace burrow {

// Side-wall strips, each a run of outline points (world units, terrain plane). Stored flat so a
// rebuild reuses the same two buffers.
struct WallStrips {
  std::vector<platform::Vec2> points;
  std::vector<std::uint32_t> ends;  // one past the last point of each strip

  void clear() noexcept {
    points.clear();
    ends.clear();
  }
  [[nodiscard]] std::size_t size() const noexcept { return ends.size(); }
  [[nodiscard]] std::span<const platform::Vec2> strip(std::size_t i) const noexcept {
    const std::uint32_t begin = i == 0 ? 0 : ends[i - 1];
    return {points.data() + begin, ends[i] - begin};
  }
};

class BlockSimplification {
 public:
  static inline std::int64_t epsilon = 0;       // tolerance [fixed-point units]
  static inline IntPoint currentLowerPoint{};   // lower corner of the cell being rebuilt
  static inline IntPoint currentUpperPoint{};   // upper corner of the cell being rebuilt

  // The simplified polygon, or null for fewer than 2 points; appends its wall strips to
  // `edges`. The result lives in shared storage until the next call.
  [[nodiscard]] static const Polygon* Execute(const Polygon& polygon, WallStrips& edges);

  // Marks inner points of points[start..end] that may go (removed[i] = 1) and counts them.
  static void RamerDouglasPeucker(const Polygon& points, std::span<int> removed, int start,
                                  int end, int& count);

  // Bit 1: X on the lower bound, 2: X on the upper, 4: Y on the lower, 8: Y on the upper.
  [[nodiscard]] static int GetMask(IntPoint p) noexcept;
  // Farther than the tolerance from every bound of the cell.
  [[nodiscard]] static bool PointNotLieOnEdges(IntPoint p) noexcept;
};

}  // namespace burrow
