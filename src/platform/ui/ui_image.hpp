#pragma once
// An image widget: a sprite tinted by a colour, optionally only partly drawn (a fill gauge, a
// pad's ring). The fill amount is clamped to 0..1 when it is set, so a gauge fed "count /
// capacity" reads full at or past capacity.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/rect.hpp"

namespace platform {

enum class FillMethod : std::uint8_t {
  None,        // the whole sprite
  Horizontal,  // a strip growing from the left or right edge
  Vertical,    // a strip growing from the bottom or top edge
  Radial360,   // a pie slice growing around the centre
};

// Where a fill grows from: Left/Right for horizontal, Bottom/Top for vertical, any for radial.
enum class FillOrigin : std::uint8_t { Bottom, Right, Top, Left };

// A pie slice: angles counterclockwise from the +x axis of the canvas, in degrees.
struct RadialFill {
  float start_degrees = 0;
  float sweep_degrees = 0;  // negative: clockwise
};

class UiImage final : public Component {
 public:
  std::string sprite;                          // procedural sprite name; empty: a plain quad
  Color color{1, 1, 1, 1};                     // tint, alpha included
  FillMethod fill_method = FillMethod::None;
  FillOrigin fill_origin = FillOrigin::Bottom;  // Left is the usual horizontal origin
  bool fill_clockwise = true;                  // radial fills only

  [[nodiscard]] float fill_amount() const noexcept { return fill_amount_; }
  // Clamped to 0..1; NaN reads as 0.
  void set_fill_amount(float amount) noexcept;

  // The part of `full` a horizontal or vertical fill shows; `full` itself otherwise.
  [[nodiscard]] Rect filled_rect(const Rect& full) const noexcept;
  // The slice a radial fill shows (a full turn for other methods).
  [[nodiscard]] RadialFill radial_fill() const noexcept;

 private:
  float fill_amount_ = 1;
};

}  // namespace platform
