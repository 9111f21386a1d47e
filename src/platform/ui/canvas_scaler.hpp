#pragma once
// How the 1080 × 1920 portrait layout maps onto a window of any size.
//
// Scale rule (window pixels per canvas unit), with w × h the window and W × H the reference:
//   scale = 2^((1 − match) · log2(w / W) + match · log2(h / H))
// match 0 fits the width, 1 the height; the 0.5 default blends the two in log space, so a window
// that is twice as wide but equally high scales by √2 rather than 2. The visible canvas is the
// window divided by the scale: its aspect follows the window, its size stays near the reference.
//
// Window points have their origin at the top left with y down (as the window system reports
// them); canvas points have theirs at the bottom left with y up, like every anchored position.

#include "platform/math/math.hpp"

namespace platform {

struct CanvasScaler {
  Vec2 reference_size{1080, 1920};  // [canvas units] the layout's design size, portrait
  float match = 0.5f;               // [0..1] 0 fits the window's width, 1 its height
  Vec2 window_size{540, 960};       // [px] the window's drawable size, set on every resize

  // Window pixels per canvas unit. A window with no area (minimised) scales by 1.
  [[nodiscard]] float scale() const noexcept;
  // The canvas area the window shows [canvas units].
  [[nodiscard]] Vec2 size() const noexcept;
  [[nodiscard]] Vec2 window_to_canvas(Vec2 window_point) const noexcept;
  [[nodiscard]] Vec2 canvas_to_window(Vec2 canvas_point) const noexcept;
};

}  // namespace platform
