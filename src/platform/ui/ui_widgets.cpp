// Registration of the canvas, buttons and world texts with the UI system, and their small logic.
#include <algorithm>

#include "platform/scene/object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/world_text.hpp"

namespace platform {

Rect Canvas::safe_rect() const noexcept {
  const Vec2 full = size();
  Vec2 lo(std::max(safe_area.left, 0.0f), std::max(safe_area.bottom, 0.0f));
  Vec2 hi(full.x - std::max(safe_area.right, 0.0f), full.y - std::max(safe_area.top, 0.0f));
  // Insets wider than the screen meet in proportion, as the two edges' shares of the overlap.
  for (int axis = 0; axis < 2; ++axis) {
    if (lo[axis] <= hi[axis]) continue;
    const float a = lo[axis], b = full[axis] - hi[axis];
    lo[axis] = hi[axis] = a + b > 0 ? full[axis] * a / (a + b) : 0;
  }
  return {lo, hi};
}

void Canvas::on_enable() {
  system_ = UiSystem::of_current_scene();
  if (system_) system_->add(*this);
}

void Canvas::on_disable() {
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

bool UiButton::hit(Vec2 window_point) const {
  const UiRect* rect = object().get_component<UiRect>();
  const Canvas* canvas = object().get_component_in_parent<Canvas>();
  if (!rect || !canvas) return false;
  return rect->canvas_rect().contains(canvas->window_to_canvas(window_point));
}

bool UiButton::click() {
  if (!interactable || !is_active_and_enabled()) return false;
  // Copied: a call may rebind or destroy this button.
  const std::function<void()> fn = on_click;
  const BoundCall bound = click_call;
  bool ran = false;
  if (fn) {
    fn();
    ran = true;
  }
  return bound.invoke() || ran;
}

void UiButton::on_enable() {
  system_ = UiSystem::of_current_scene();
  if (system_) system_->add(*this);
}

void UiButton::on_disable() {
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

Quat WorldText::draw_rotation(Quat camera_rotation) const {
  return face_camera ? camera_rotation : object().rotation();
}

void WorldText::on_enable() {
  system_ = UiSystem::of_current_scene();
  if (system_) system_->add(*this);
}

void WorldText::on_disable() {
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

}  // namespace platform
