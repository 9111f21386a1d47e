#pragma once
// A button: a tap that starts and ends on it makes its calls, while it is interactable: the
// function code set, then the operation a scene file bound. Its area is the UiRect on the same
// object, placed on the canvas through every parent; a window point is taken into canvas units
// by the canvas's scaling before the test.

#include <functional>
#include <string_view>

#include "platform/math/math.hpp"
#include "platform/scene/bound_call.hpp"
#include "platform/scene/component.hpp"

namespace platform {

class UiSystem;

class UiButton : public Component {
 public:
  bool interactable = true;        // false: taps pass through it and nothing is called
  std::function<void()> on_click;  // set by code
  BoundCall click_call;            // "onClick" in a scene file: a manager's OnPress... operation

  // The window point (pixels, origin top left) lies on the button's rect.
  [[nodiscard]] bool hit(Vec2 window_point) const;
  // Makes the calls when the button is interactable, enabled and on an active object. Returns
  // whether any ran.
  bool click();

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  NotCopied<UiSystem*> system_;
};

}  // namespace platform
