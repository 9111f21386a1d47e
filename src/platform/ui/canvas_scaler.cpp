/*
 * Derives one scale from the window and reference sizes, then divides or multiplies by it to
 * convert sizes and points, flipping y.
 */
#include "platform/ui/canvas_scaler.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

float CanvasScaler::scale() const noexcept {
  // The negated comparisons also catch NaN; returning 1 keeps the divisions by scale() finite.
  if (!(window_size.x > 0) || !(window_size.y > 0) || !(reference_size.x > 0) ||
      !(reference_size.y > 0))
    return 1;
  const float m = std::clamp(match, 0.0f, 1.0f);
  const float log_w = std::log2(window_size.x / reference_size.x);
  const float log_h = std::log2(window_size.y / reference_size.y);
  return std::exp2((1 - m) * log_w + m * log_h);
}

Vec2 CanvasScaler::size() const noexcept { return window_size / scale(); }

Vec2 CanvasScaler::window_to_canvas(Vec2 window_point) const noexcept {
  const float s = scale();
  // At scale 0.5 in a 960 px high window, y 0 becomes 1920.
  return {window_point.x / s, (window_size.y - window_point.y) / s};
}

Vec2 CanvasScaler::canvas_to_window(Vec2 canvas_point) const noexcept {
  const float s = scale();
  return {canvas_point.x * s, window_size.y - canvas_point.y * s};
}

}  // namespace platform
