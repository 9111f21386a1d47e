#include "platform/ui/ui_button.hpp"

#include <gtest/gtest.h>

#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_system.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

class Buttons : public burrow_test::SceneTest {
 protected:
  Buttons()
      : input_(scene().add_system<Input>()), ui_(scene().add_system<UiSystem>(input_)) {
    Object& root = scene().create_object("canvas");
    canvas_ = &root.add_component<Canvas>();
    ui_.set_window_size({540, 960});
  }

  // A 400 × 200 button whose centre is (0, 340) from the canvas centre: canvas x 340..740,
  // y 1200..1400.
  UiButton& button(const char* name, int* clicks, Vec2 position = {0, 340}) {
    Object& o = scene().create_object(name, &canvas_->object());
    o.add_component<UiRect>([&](UiRect& r) {
      r.anchored_position = position;
      r.size = {400, 200};
    });
    return o.add_component<UiButton>([clicks](UiButton& b) { b.on_click = [clicks] { ++*clicks; }; });
  }

  void tap(Vec2 window_point) {
    input_.on_pointer_down(window_point);
    frames(1);
    input_.on_pointer_up(window_point);
    frames(1);
  }

  Input& input_;
  UiSystem& ui_;
  Canvas* canvas_ = nullptr;
};

TEST_F(Buttons, HitTestGoesThroughTheCanvasScalingAtEveryWindowSize) {
  int clicks = 0;
  UiButton& b = button("buy", &clicks);
  struct Case {
    Vec2 window;
    Vec2 point;  // window pixels, top left origin
    bool hit;
  };
  const Case cases[] = {
      // 540 × 960: half scale; the button spans x 170..370, y 260..360 from the top.
      {{540, 960}, {270, 310}, true},
      {{540, 960}, {171, 261}, true},
      {{540, 960}, {168, 310}, false},
      {{540, 960}, {270, 480}, false},  // the screen centre is below the button
      // 1080 × 1080: scale 0.75, canvas 1440 × 1440; the button spans canvas x 520..920,
      // y 960..1160, which is window x 390..690, y 210..360.
      {{1080, 1080}, {540, 285}, true},
      {{1080, 1080}, {391, 211}, true},
      {{1080, 1080}, {388, 285}, false},
      {{1080, 1080}, {540, 205}, false},
      {{1080, 1080}, {540, 365}, false},
      {{1080, 1080}, {270, 310}, false},  // where it was in the smaller window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y << " at " << c.point.x
                                    << "," << c.point.y);
    ui_.set_window_size(c.window);
    EXPECT_EQ(b.hit(c.point), c.hit);
    tap(c.point);
  }
  EXPECT_EQ(clicks, 4) << "every tap on the button clicked it, and no other";
}

TEST_F(Buttons, NotInteractableOrInactiveButtonsIgnoreTaps) {
  int clicks = 0;
  UiButton& b = button("buy", &clicks);
  b.interactable = false;
  tap({270, 310});
  EXPECT_EQ(clicks, 0);
  b.interactable = true;
  b.object().set_active(false);
  tap({270, 310});
  EXPECT_EQ(clicks, 0);
  b.object().set_active(true);
  tap({270, 310});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ATapIsAPressAndAReleaseOnTheSameButton) {
  int clicks = 0;
  button("buy", &clicks);
  input_.on_pointer_down({270, 310});
  frames(1);
  input_.on_pointer_move({270, 600});  // dragged off
  input_.on_pointer_up({270, 600});
  frames(1);
  EXPECT_EQ(clicks, 0);
  // Pressed off, released on: not a tap on it either.
  input_.on_pointer_down({270, 600});
  frames(1);
  input_.on_pointer_up({270, 310});
  frames(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Buttons, APressOnAButtonNeverSteersTheJoystick) {
  int clicks = 0;
  UiButton& b = button("buy", &clicks);
  input_.on_pointer_down({270, 310});
  frames(1);
  input_.on_pointer_move({370, 310});  // 200 canvas units right
  frames(1);
  EXPECT_EQ(input_.joystick().magnitude(), 0.0f);
  EXPECT_TRUE(input_.drag().claimed);
  input_.on_pointer_up({370, 310});
  frames(1);
  // Off the buttons, the same drag steers.
  b.interactable = false;
  input_.on_pointer_down({270, 310});
  frames(1);
  input_.on_pointer_move({370, 310});
  frames(1);
  EXPECT_EQ(input_.joystick().direction, Vec2(1, 0));
}

TEST_F(Buttons, OverlappingButtonsGiveTheTapToTheOneDrawnLast) {
  int back = 0, front = 0, other_canvas = 0;
  button("back", &back);
  UiButton& top = button("front", &front, {50, 340});
  tap({290, 310});  // on both
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  // A canvas with a higher sort order is above, whatever the hierarchy.
  Object& overlay = scene().create_object("overlay");
  overlay.add_component<Canvas>([](Canvas& c) { c.sort_order = 5; });
  Object& pop = scene().create_object("popup button", &overlay);
  pop.add_component<UiRect>([](UiRect& r) { r.size = {2000, 4000}; });
  pop.add_component<UiButton>([&](UiButton& b) { b.on_click = [&] { ++other_canvas; }; });
  tap({290, 310});
  EXPECT_EQ(other_canvas, 1);
  EXPECT_EQ(front, 1);
  EXPECT_EQ(ui_.button_at({290, 310}), pop.get_component<UiButton>());
  pop.set_active(false);
  EXPECT_EQ(ui_.button_at({290, 310}), &top);
}

}  // namespace

namespace {

TEST_F(Buttons, TheSafeAreaComesFromTheWindowInPixelsUnlessOneIsGivenInCanvasUnits) {
  // 540 × 960 window: half scale, so 60 px of notch are 120 canvas units.
  ui_.set_window_safe_area({60, 0, 17, 5});
  EXPECT_EQ(canvas_->safe_area, (Insets{120, 0, 34, 10}));
  ui_.set_window_size({1080, 1920});  // the same notch on a window twice as large
  EXPECT_EQ(canvas_->safe_area, (Insets{60, 0, 17, 5}));
  ui_.set_safe_area(Insets{200, 10, 0, 0});
  EXPECT_EQ(canvas_->safe_area, (Insets{200, 10, 0, 0}));
  ui_.set_window_safe_area({90, 0, 0, 0});
  ui_.set_window_size({540, 960});
  EXPECT_EQ(canvas_->safe_area, (Insets{200, 10, 0, 0})) << "a given safe area holds";
  // A canvas made later (a reloaded scene) starts with it.
  Object& late = scene().create_object("late canvas");
  EXPECT_EQ(late.add_component<Canvas>().safe_area, (Insets{200, 10, 0, 0}));
  ui_.set_safe_area(std::nullopt);
  EXPECT_EQ(canvas_->safe_area, (Insets{180, 0, 0, 0})) << "the window's again";
}

TEST_F(Buttons, AButtonMovedByTheSafeAreaTakesTapsWhereItIsDrawn) {
  int clicks = 0;
  button("b", &clicks);  // canvas x 340..740, y 1200..1400 without insets
  ui_.set_safe_area(Insets{0, 0, 0, 400});  // 400 units from the left: x 540..940
  tap({170 + 10, 960 - 650});  // canvas (360, 1300): where it stood
  EXPECT_EQ(clicks, 0);
  tap({270 + 180, 960 - 650});  // canvas (900, 1300)
  EXPECT_EQ(clicks, 1);
}

}  // namespace
