/*
 * Turns a clamped fill amount into what is shown of an image: a shortened rectangle for strip
 * fills, or a start angle and signed sweep for radial ones.
 */
#include "platform/ui/ui_image.hpp"

#include <algorithm>

namespace platform {

void UiImage::set_fill_amount(float amount) noexcept {
  fill_amount_ = amount > 0 ? std::min(amount, 1.0f) : 0.0f;
}

Rect UiImage::filled_rect(const Rect& full) const noexcept {
  Rect r = full;
  const Vec2 size = full.size();
  switch (fill_method) {
    case FillMethod::Horizontal:
      // Origins other than Right grow from the left. From Right, x 0 to 200 at 0.25 becomes 150 to
      // 200.
      if (fill_origin == FillOrigin::Right)
        r.min.x = full.max.x - size.x * fill_amount_;
      else
        r.max.x = full.min.x + size.x * fill_amount_;
      break;
    case FillMethod::Vertical:
      if (fill_origin == FillOrigin::Top)
        r.min.y = full.max.y - size.y * fill_amount_;
      else
        r.max.y = full.min.y + size.y * fill_amount_;
      break;
    case FillMethod::None:
    case FillMethod::Radial360: break;
  }
  return r;
}

RadialFill UiImage::radial_fill() const noexcept {
  if (fill_method != FillMethod::Radial360) return {0, 360};
  float start = 270;
  switch (fill_origin) {
    case FillOrigin::Bottom: start = 270; break;
    case FillOrigin::Right: start = 0; break;
    case FillOrigin::Top: start = 90; break;
    case FillOrigin::Left: start = 180; break;
  }
  // Clockwise from Top at 0.25 gives start 90 and sweep -90, the upper right quarter.
  const float sweep = 360 * fill_amount_;
  return {start, fill_clockwise ? -sweep : sweep};
}

}  // namespace platform
