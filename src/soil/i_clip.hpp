#pragma once
// A clip shape: what the terrain subtracts from the blocks it touches (the circle at the digging
// ant, the loop of the trail).

#include "platform/math/math.hpp"
#include "soil/vector_ex.hpp"

namespace burrow {

// The shape's bounding box in the terrain plane, world units (not fixed point).
struct ClipBounds {
  platform::Vec2 lowerPoint{0, 0};  // lower-left corner
  platform::Vec2 upperPoint{0, 0};  // upper-right corner
};

class IClip {
 public:
  virtual ~IClip() = default;

  [[nodiscard]] virtual ClipBounds GetBounds() = 0;
  // The shape's ring in fixed point, terrain plane. The shape owns the storage and may reuse it
  // on the next call, so the cut allocates nothing.
  [[nodiscard]] virtual const Polygon& GetVertices() = 0;
  // Whether the shape touches the cell centred at p with edge length size (world units).
  [[nodiscard]] virtual bool CheckBlockOverlapping(platform::Vec2 p, float size) = 0;
};

}  // namespace burrow
