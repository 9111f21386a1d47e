#include "platform/camera/screen_point.hpp"

#include <gtest/gtest.h>

#include "platform/camera/camera_pose.hpp"

using namespace platform;

namespace {

// A camera at the origin looking along +Z, square view, 90° field of view.
Mat4 LookingAlongZ() {
  CameraPose pose;
  pose.fov = 90;
  return projection_matrix(90, 1, 0.1f, 100) * view_matrix(pose);
}

TEST(ScreenPoint, PointsLandWhereTheCameraSeesThem) {
  struct Case {
    Vec3 world;
    Vec2 viewport;
    bool on_screen;
  };
  const Case cases[] = {
      {{0, 0, 10}, {0.5f, 0.5f}, true},    // straight ahead: the centre
      {{5, 0, 10}, {0.75f, 0.5f}, true},   // right is right on screen
      {{0, 10, 10}, {0.5f, 1.0f}, true},   // the top edge
      {{30, 0, 10}, {2.0f, 0.5f}, false},  // far right: off the right edge
  };
  for (const Case& c : cases) {
    const ScreenPoint p = world_to_viewport(LookingAlongZ(), c.world);
    EXPECT_NEAR(p.viewport.x, c.viewport.x, 1e-4f);
    EXPECT_NEAR(p.viewport.y, c.viewport.y, 1e-4f);
    EXPECT_EQ(p.on_screen(), c.on_screen);
  }
}

TEST(ScreenPoint, APointBehindTheCameraIsOffScreenOnItsOwnSide) {
  const ScreenPoint p = world_to_viewport(LookingAlongZ(), {3, 0, -10});
  EXPECT_FALSE(p.in_front);
  EXPECT_FALSE(p.on_screen());
  EXPECT_GT(p.viewport.x, 1.0f);  // behind and to the right: an arrow on the right edge
}

}  // namespace
