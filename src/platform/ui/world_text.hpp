#pragma once
// A text standing in the world (the cash pile's amount, a floating "+$2.5"), drawn at its
// object's position and, when it faces the camera, turned to the screen whatever its object's
// rotation.

#include <string>
#include <string_view>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/ui_text.hpp"

namespace platform {

class UiSystem;

class WorldText final : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float font_size = 1;                  // [world units] line height, before the object's scale
  TextAlign align = TextAlign::Center;  // about the object's position
  bool face_camera = true;              // false: lies in its object's local XY plane
  float min_screen_height = 0.02f;      // [share of the picture's height] a far text grows to
                                        // this; 0: always its world size

  // The rotation to draw it with under a camera of this rotation: the camera's own (the text
  // reads left to right on screen), or the object's when it does not face the camera.
  [[nodiscard]] Quat draw_rotation(Quat camera_rotation) const;

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  NotCopied<UiSystem*> system_;
};

}  // namespace platform
