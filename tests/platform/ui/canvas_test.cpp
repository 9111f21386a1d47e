/*
 * Checks canvas scaling, rect layout, image fills and safe-area insets against numbers worked out
 * by hand. No frame is stepped here: a setting is changed and the result asked for at once, so the
 * answers must reflect the window size, object scale and insets of that moment. The layout cases
 * share a fixture with a 1080 × 1920 window, where one window pixel is one canvas unit, and hang
 * their widgets below its canvas. Canvas y grows upwards from the bottom edge, whereas window y
 * grows downwards from the top.
 */
#include "platform/ui/canvas.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

::testing::AssertionResult Near(Vec2 a, Vec2 b, float eps = 1e-3f) {
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", "
                                       << b.y << ")";
}

TEST(CanvasScaling, MatchRuleAcrossWindowShapes) {
  struct Case {
    Vec2 window;
    float match;
    float scale;
  };
  // The scale blends two ratios, width / 1080 and height / 1920, by match. For 1080 × 960 they are
  // 1 and 0.5, and the middle is √(1 × 0.5) ≈ 0.7071, not the plain average 0.75. With a zero side
  // the expected scale is 1.
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1.0f},
      {{540, 960}, 0.5f, 0.5f},   // the default window: same shape, half size
      {{540, 960}, 0.0f, 0.5f},
      {{1080, 960}, 0.0f, 1.0f},  // wide and short: width rules at match 0 ...
      {{1080, 960}, 1.0f, 0.5f},  // ... height at match 1 ...
      {{1080, 960}, 0.5f, 0.70710678f},  // ... and the log-space middle at 0.5
      {{0, 960}, 0.5f, 1.0f},     // a minimised window does not divide by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y << " match " << c.match);
    CanvasScaler s;
    s.window_size = c.window;
    s.match = c.match;
    EXPECT_NEAR(s.scale(), c.scale, 1e-5f);
  }
}

TEST(CanvasScaling, WindowPointsFlipToCanvasUnitsAndBack) {
  CanvasScaler s;  // 540 × 960 window, half scale
  EXPECT_TRUE(Near(s.size(), {1080, 1920}));
  EXPECT_TRUE(Near(s.window_to_canvas({0, 0}), {0, 1920}));    // top left
  EXPECT_TRUE(Near(s.window_to_canvas({540, 960}), {1080, 0}));  // bottom right
  // Dividing by the scale of 0.5 gives (540, 480), and the flip turns y into 1920 - 480 = 1440.
  EXPECT_TRUE(Near(s.window_to_canvas({270, 240}), {540, 1440}));
  EXPECT_TRUE(Near(s.canvas_to_window(s.window_to_canvas({123, 456})), {123, 456}));
}

class UiLayout : public burrow_test::SceneTest {
 protected:
  // At this window size the scale is 1, so expected rects can be written straight in canvas units.
  UiLayout() {
    Object& root = scene().create_object("canvas");
    canvas_ = &root.add_component<Canvas>([](Canvas& c) { c.set_window_size({1080, 1920}); });
  }
  // The size is added to the span between the anchors: with equal anchors it is the plain size,
  // with stretched ones a difference, where negative values inset the rect.
  Object& widget(Object& parent, const char* name, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot,
                 Vec2 position, Vec2 size) {
    Object& o = scene().create_object(name, &parent);
    o.add_component<UiRect>([&](UiRect& r) {
      r.anchor_min = anchor_min;
      r.anchor_max = anchor_max;
      r.pivot = pivot;
      r.anchored_position = position;
      r.size = size;
    });
    return o;
  }
  Canvas* canvas_ = nullptr;
};

TEST_F(UiLayout, AnchorsPivotsAndParentsPlaceARect) {
  Object& root = canvas_->object();
  // A bar stretched across the top of the screen, 200 high, hanging from the top edge.
  Object& bar = widget(root, "bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
  EXPECT_EQ(bar.get_component<UiRect>()->canvas_rect(), (Rect{{0, 1720}, {1080, 1920}}));
  // A counter in the bar's right half, inset by 20.
  Object& counter = widget(bar, "counter", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
  EXPECT_EQ(counter.get_component<UiRect>()->canvas_rect(), (Rect{{560, 1740}, {1060, 1900}}));
  // A panel at the centre anchor, (0, 340) up, 400 × 200.
  Object& panel = widget(root, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 340},
                         {400, 200});
  EXPECT_EQ(panel.get_component<UiRect>()->canvas_rect(), (Rect{{340, 1200}, {740, 1400}}));
  // Scaling the panel scales its children about the panel's pivot.
  Object& icon = widget(panel, "icon", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50});
  panel.set_local_scale({2, 2, 1});
  // The pivot is at (540, 1300) and the half size grows from (200, 100) to (400, 200). The icon
  // keeps to the panel's lower left corner and doubles to 100 × 100.
  EXPECT_EQ(panel.get_component<UiRect>()->canvas_rect(), (Rect{{140, 1100}, {940, 1500}}));
  EXPECT_EQ(icon.get_component<UiRect>()->canvas_rect(), (Rect{{140, 1100}, {240, 1200}}));
}

TEST_F(UiLayout, RectsFollowTheCanvasSizeWhenTheWindowChanges) {
  Object& root = canvas_->object();
  Object& corner = widget(root, "corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100});
  canvas_->set_window_size({1080, 960});  // wide: canvas 1527.35 × 1357.65 units
  const Vec2 size = canvas_->size();
  EXPECT_NEAR(size.x, 1080 / 0.70710678f, 0.01f);
  const Rect r = corner.get_component<UiRect>()->canvas_rect();
  // The pivot is the lower right corner, 10 in from the right and 10 up, so the top is at 10 + 100
  // = 110 whatever the canvas height.
  EXPECT_TRUE(Near(r.max, {size.x - 10, 110}));
}

TEST(UiImageFill, FillAmountIsClampedToZeroToOne) {
  struct Case {
    float set;
    float read;
  };
  // NaN compares false with everything, so a clamp made of plain comparisons could let it through;
  // it has to read back as 0.
  for (const Case c : {Case{-0.5f, 0}, Case{0, 0}, Case{0.3f, 0.3f}, Case{1, 1}, Case{1.7f, 1},
                       Case{std::nanf(""), 0}, Case{10.0f / 10.0f, 1}}) {
    SCOPED_TRACE(c.set);
    UiImage image;
    image.set_fill_amount(c.set);
    EXPECT_EQ(image.fill_amount(), c.read);
  }
}

TEST(UiImageFill, HorizontalAndRadialFillsShowTheirPart) {
  UiImage image;
  image.set_fill_amount(0.25f);
  const Rect full{{100, 0}, {500, 50}};
  image.fill_method = FillMethod::Horizontal;
  image.fill_origin = FillOrigin::Left;
  // A quarter of the 400 wide rect is 100, kept at the origin's side: 100 to 200 from the left,
  // 400 to 500 from the right.
  EXPECT_EQ(image.filled_rect(full), (Rect{{100, 0}, {200, 50}}));
  image.fill_origin = FillOrigin::Right;
  EXPECT_EQ(image.filled_rect(full), (Rect{{400, 0}, {500, 50}}));
  image.fill_method = FillMethod::None;
  // Without a fill method the amount of 0.25 is ignored and the whole rect is shown.
  EXPECT_EQ(image.filled_rect(full), full);

  image.fill_method = FillMethod::Radial360;
  image.fill_origin = FillOrigin::Top;
  image.fill_clockwise = true;
  // Angles count anticlockwise from the right, so the top is 90° and the bottom 270°. A clockwise
  // fill has a negative sweep: a quarter is -90°.
  EXPECT_EQ(image.radial_fill().start_degrees, 90.0f);
  EXPECT_EQ(image.radial_fill().sweep_degrees, -90.0f);
  image.fill_clockwise = false;
  image.fill_origin = FillOrigin::Bottom;
  image.set_fill_amount(2);  // clamped: a full ring
  EXPECT_EQ(image.radial_fill().start_degrees, 270.0f);
  EXPECT_EQ(image.radial_fill().sweep_degrees, 360.0f);
}

}  // namespace

TEST_F(UiLayout, RectsOnTheCanvasKeepInsideTheSafeArea) {
  Object& root = canvas_->object();
  // The HUD's shapes: a pill in the top left corner, one in the top right, a panel at the bottom
  // centre, and a counter inside a screen that stretches over the whole canvas.
  Object& left = widget(root, "left", {0, 1}, {0, 1}, {0, 1}, {40, -60}, {300, 110});
  Object& right = widget(root, "right", {1, 1}, {1, 1}, {1, 1}, {-40, -60}, {300, 110});
  Object& bottom = widget(root, "bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {400, 200});
  Object& screen = widget(root, "screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Object& gauge = widget(screen, "gauge", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -60}, {330, 110});
  auto rect = [](Object& o) { return o.get_component<UiRect>()->canvas_rect(); };
  // Taken while the insets are still zero, as the baseline for the shifts below.
  const Rect before[] = {rect(left), rect(right), rect(bottom), rect(gauge)};
  EXPECT_EQ(before[0], (Rect{{40, 1750}, {340, 1860}}));

  canvas_->safe_area = {120, 30, 60, 20};  // top, right, bottom, left
  // The safe rect is x 20 to 1050 and y 60 to 1800. Corner widgets move by the insets of their two
  // sides; centred ones follow the middle, which goes from 540 to 535, hence -5. The gauge moves
  // by way of its stretched parent.
  const Vec2 moved[] = {{20, -120}, {-30, -120}, {-5, 60}, {-5, -120}};
  const Rect after[] = {rect(left), rect(right), rect(bottom), rect(gauge)};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Near(after[i].min - before[i].min, moved[i]));
    EXPECT_TRUE(Near(after[i].size(), before[i].size())) << "insets move a rect, never squeeze it";
  }
  EXPECT_EQ(rect(screen), (Rect{{20, 60}, {1050, 1800}})) << "a stretched screen fills the safe rect";

  // A marker put on a canvas point lands there, safe area or not, and under a scaled parent too.
  Object& marker = widget(root, "marker", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // The pivot is the middle of the marker, so the given point is where its centre lands.
  marker.get_component<UiRect>()->set_canvas_position({700, 300});
  EXPECT_TRUE(Near(rect(marker).center(), {700, 300}));
  screen.set_local_scale({2, 2, 1});
  Object& inner = widget(screen, "inner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // The screen's centre is (535, 930), so the point is (165, -630) away from it. Under the doubled
  // scale the local offset has to be half of that, (82.5, -315).
  inner.get_component<UiRect>()->set_canvas_position({700, 300});
  EXPECT_TRUE(Near(rect(inner).center(), {700, 300}));
}

TEST_F(UiLayout, InsetsWiderThanTheScreenMeetInsteadOfTurningTheRectInsideOut) {
  struct Case {
    Insets insets;
    Rect safe;
  };
  // Insets are listed top, right, bottom, left. 1500 + 500 exceeds the height of 1920, so they
  // shrink in proportion to 1440 and 480 and both edges meet at y = 480. Two insets of 900 on a
  // width of 1080 likewise meet at 540.
  const Case cases[] = {
      {{0, 0, 0, 0}, {{0, 0}, {1080, 1920}}},
      {{120, 0, 0, 0}, {{0, 0}, {1080, 1800}}},
      {{1500, 0, 500, 0}, {{0, 480}, {1080, 480}}},  // overlap shared 3 : 1
      {{0, 900, 0, 900}, {{540, 0}, {540, 1920}}},
      {{-50, 0, 0, -10}, {{0, 0}, {1080, 1920}}},    // a negative inset counts as none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.insets.top << "," << c.insets.right << ","
                                    << c.insets.bottom << "," << c.insets.left);
    canvas_->safe_area = c.insets;
    const Rect safe = canvas_->safe_rect();
    EXPECT_TRUE(Near(safe.min, c.safe.min));
    EXPECT_TRUE(Near(safe.max, c.safe.max));
  }
}
