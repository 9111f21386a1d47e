#pragma once
// An axis-aligned rectangle in canvas units, and insets from a rectangle's edges.

#include "platform/math/math.hpp"

namespace platform {

struct Rect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  [[nodiscard]] Vec2 size() const noexcept { return max - min; }
  [[nodiscard]] Vec2 center() const noexcept { return (min + max) * 0.5f; }
  // Edges count as inside, so a tap on a button's border still hits it.
  [[nodiscard]] bool contains(Vec2 p) const noexcept {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// How far in from each edge of a screen a layout keeps (a phone's notch, rounded corners, home
// bar, a desktop's taskbar under a fullscreen window).
struct Insets {
  float top = 0;
  float right = 0;
  float bottom = 0;
  float left = 0;
  friend bool operator==(const Insets&, const Insets&) = default;
};

}  // namespace platform
