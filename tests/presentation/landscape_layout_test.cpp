/*
 * Checks that a panel moves aside and shrinks when the window is wider than it is tall, and
 * returns to its old place when the window is upright again. The fixture builds a canvas with one
 * panel that carries a UiRect and a LandscapeLayout. Window() changes the size through UiSystem
 * and then runs a frame, and the test compares the panel's anchors, pivot and resulting rectangle
 * before and after.
 */
#include "presentation/landscape_layout.hpp"

#include <gtest/gtest.h>

#include "platform/app/windowed_loop.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_system.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;
using platform::Vec2;

namespace {

class LandscapeLayouts : public burrow_test::SceneTest {
 protected:
  LandscapeLayouts() {
    platform::ensure_view_systems(scene());
    platform::Object& canvas = scene().create_object("Canvas");
    canvas_ = &canvas.add_component<platform::Canvas>();
    platform::Object& panel = scene().create_object("Panel", &canvas);
    rect_ = &panel.add_component<platform::UiRect>([](platform::UiRect& r) {
      r.anchor_min = r.anchor_max = {0.5f, 0};
      r.pivot = {0.5f, 0.5f};
      r.size = {1020, 560};
    });
    layout_ = &panel.add_component<LandscapeLayout>();
  }
  void Window(Vec2 px) {
    scene().system<platform::UiSystem>()->set_window_size(px);
    // The layout answers a new size while a frame runs, so the checks are only meaningful after
    // one has passed.
    frames(1);
  }
  platform::Canvas* canvas_ = nullptr;
  platform::UiRect* rect_ = nullptr;
  LandscapeLayout* layout_ = nullptr;
};

TEST_F(LandscapeLayouts, ALandscapeScreenPutsThePanelAsideSmallerAndUprightBringsItBack) {
  Window({540, 960});
  EXPECT_FALSE(layout_->IsLandscape());
  EXPECT_EQ(rect_->anchor_min, Vec2(0.5f, 0));
  // Kept from the upright layout as the yardstick for both the shrunken width and the restored
  // one.
  const platform::Rect upright = rect_->canvas_rect();

  Window({1280, 720});
  ASSERT_TRUE(layout_->IsLandscape());
  // Both anchors move from the middle (0.5) to the right edge (1) while their y stays 0, so the
  // panel slides sideways along the same edge.
  EXPECT_EQ(rect_->anchor_min, Vec2(1, 0));
  EXPECT_EQ(rect_->anchor_max, Vec2(1, 0));
  EXPECT_FLOAT_EQ(rect_->pivot.x, layout_->landscapePivotX);
  const platform::Rect aside = rect_->canvas_rect();
  EXPECT_LT(aside.max.x, canvas_->size().x) << "inside the screen's right edge";
  EXPECT_GT(aside.min.x, canvas_->size().x * 0.3f) << "clear of the middle, where the leader is";
  EXPECT_NEAR(aside.size().x, upright.size().x * layout_->landscapeScale, 1.0f);

  Window({540, 960});
  // Anchor, pivot and width must match the values set in the fixture, which means the landscape
  // values may not overwrite them for good.
  EXPECT_EQ(rect_->anchor_min, Vec2(0.5f, 0));
  EXPECT_EQ(rect_->pivot, Vec2(0.5f, 0.5f));
  EXPECT_NEAR(rect_->canvas_rect().size().x, upright.size().x, 1e-3f);
}

}  // namespace
