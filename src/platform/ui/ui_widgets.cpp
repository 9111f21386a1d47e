// Registration of the canvas, buttons and world texts with the UI system, and their small logic.
#include <algorithm>

#include "platform/scene/object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/world_text.hpp"

namespace platform {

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
