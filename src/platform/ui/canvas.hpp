#pragma once
// The root of a user interface: widgets are components on objects below the canvas's object, and
// their anchored positions are canvas units (see CanvasScaler for the scale rule). Rects laid
// out on the canvas itself lie in its safe rect: the visible canvas less the insets the screen
// covers, so a HUD anchored to an edge or a corner stays clear of a notch.

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/rect.hpp"

namespace platform {

class UiSystem;

class Canvas final : public Component {
 public:
  CanvasScaler scaler;  // reference size 1080 × 1920, match 0.5, the window's size
  int sort_order = 0;   // canvases with a higher order draw above and take taps first
  Insets safe_area;     // [canvas units] edges the screen covers; the UiSystem keeps it set

  void set_window_size(Vec2 window_px) noexcept { scaler.window_size = window_px; }
  [[nodiscard]] float scale() const noexcept { return scaler.scale(); }
  [[nodiscard]] Vec2 size() const noexcept { return scaler.size(); }
  // The whole visible canvas: (0, 0) to size().
  [[nodiscard]] Rect rect() const noexcept { return {{0, 0}, size()}; }
  // The part of it clear of the insets; insets that meet leave a line at their meeting point,
  // never a rect turned inside out.
  [[nodiscard]] Rect safe_rect() const noexcept;
  [[nodiscard]] Vec2 window_to_canvas(Vec2 window_point) const noexcept {
    return scaler.window_to_canvas(window_point);
  }
  [[nodiscard]] Vec2 canvas_to_window(Vec2 canvas_point) const noexcept {
    return scaler.canvas_to_window(canvas_point);
  }

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  NotCopied<UiSystem*> system_;
};

}  // namespace platform
