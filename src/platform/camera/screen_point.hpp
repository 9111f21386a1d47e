#pragma once
// Where a world point shows on screen: viewport coordinates, (0, 0) bottom left to (1, 1) top
// right, the same share of the canvas whatever the window's size. A point behind the camera lands
// far outside, on its own side, so an arrow towards it still points the right way.

#include "platform/math/math.hpp"

namespace platform {

class CameraRig;

struct ScreenPoint {
  Vec2 viewport{0, 0};  // [0..1 of the view] inside the view when both are in 0..1
  bool in_front = false;  // false: behind the camera
  [[nodiscard]] bool on_screen() const noexcept {
    return in_front && viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
  }
};

[[nodiscard]] ScreenPoint world_to_viewport(const Mat4& view_projection, Vec3 world) noexcept;
// Through the scene's main camera rig at this aspect (width / height); none: not in front.
[[nodiscard]] ScreenPoint world_to_viewport(Vec3 world, float aspect) noexcept;

}  // namespace platform
