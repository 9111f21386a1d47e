/*
 * Plays timed stick, key, drag and tap entries through an Input and checks the exact frame on
 * which each takes effect. Entries are added to the Input's own script with a game time in
 * seconds, and each scene step plays those that have come due. The results are read through the
 * same queries as for live input, and taps also reach the UI. Finished entries leave the script,
 * so empty() tells that everything, releases included, has been played.
 */
#include "platform/input/scripted_input.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_system.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

class Scripted : public burrow_test::SceneTest {
 protected:
  Scripted() : input_(scene().add_system<Input>()) {}
  Input& input_;
};

// One run of a script in a scene of its own: the stick on every frame.
std::vector<Vec2> replay(int frame_count) {
  Scene scene;
  Input& input = scene.add_system<Input>();
  input.script()
      .stick(0.5, {0.5f, 0})
      .stick(1.0, {0, -1})
      .stick(1.5, {0, 0})
      .stick(1.75, {3, 4});  // longer than 1: cut to (0.6, 0.8)
  std::vector<Vec2> seen;
  for (int i = 0; i < frame_count; ++i) {
    scene.step(1.0 / 60.0);
    seen.push_back(input.joystick().direction);
  }
  return seen;
}

TEST(ScriptedStick, ReplaysTheSameStickOnTheSameFrames) {
  const std::vector<Vec2> first = replay(120);
  const std::vector<Vec2> second = replay(120);
  // Compared exactly, without a tolerance: the same steps must give the same floats.
  EXPECT_EQ(first, second);
  // Frame n (1-based) has game time n/60: each entry lands on the first frame that reaches it.
  auto at = [&](int frame) { return first[static_cast<std::size_t>(frame - 1)]; };
  EXPECT_EQ(at(29), Vec2(0, 0));
  EXPECT_EQ(at(30), Vec2(0.5f, 0));
  EXPECT_EQ(at(59), Vec2(0.5f, 0));
  EXPECT_EQ(at(60), Vec2(0, -1));
  EXPECT_EQ(at(89), Vec2(0, -1));
  EXPECT_EQ(at(90), Vec2(0, 0));
  EXPECT_EQ(at(104), Vec2(0, 0));
  EXPECT_NEAR(at(105).x, 0.6f, 1e-6f);
  EXPECT_NEAR(at(105).y, 0.8f, 1e-6f);
}

TEST_F(Scripted, KeyPressesLastTheirHoldAndATapReleasesNextFrame) {
  input_.script().key(0.1, Key::Space).key(0.1, Key::D, 0.25f);
  std::vector<int> space_down, d_held;
  for (int frame = 1; frame <= 30; ++frame) {
    frames(1);
    if (input_.key_down(Key::Space)) space_down.push_back(frame);
    if (input_.key(Key::D)) d_held.push_back(frame);
  }
  // key_down is true only on the frame of the press, so Space is listed once, at 0.1 × 60 = 6. D
  // is recorded through key, which covers its whole hold.
  EXPECT_EQ(space_down, std::vector<int>{6});
  ASSERT_FALSE(d_held.empty());
  EXPECT_EQ(d_held.front(), 6);
  EXPECT_EQ(d_held.back(), 20);  // released on frame 21, at 0.35 s
  EXPECT_TRUE(input_.script().empty());
}

TEST_F(Scripted, DragGlidesTheStickAndEndsWithARelease) {
  // 540 × 960 window; canvas units throughout.
  input_.script().drag(0.5, {540, 400}, {540 + 300, 400}, 0.5f);
  // Frame 30 is 0.5 s, when the drag presses but has not moved yet, so the stick is still centred.
  frames(30);
  EXPECT_TRUE(input_.mouse_button_down());
  EXPECT_EQ(input_.joystick().direction, Vec2(0, 0));
  frames(15);
  EXPECT_NEAR(input_.joystick().horizontal(), 1.0f, 1e-4f);  // 150 units: a full push
  EXPECT_NEAR(input_.drag().delta.x, 150.0f, 0.5f);
  // Frame 60 ends the drag at 540 + 300 = 840. The release falls on the same frame, so the stick
  // is centred although the pointer is well past the radius.
  frames(15);
  EXPECT_TRUE(input_.mouse_button_up());
  EXPECT_NEAR(input_.drag().current.x, 840.0f, 0.5f);
  EXPECT_EQ(input_.joystick().direction, Vec2(0, 0));
}

TEST_F(Scripted, TapAtACanvasPointClicksAButton) {
  auto& ui = scene().add_system<UiSystem>(input_);
  Object& canvas = scene().create_object("canvas");
  canvas.add_component<Canvas>();
  Object& play = scene().create_object("TapToPlay", &canvas);
  play.add_component<UiRect>([](UiRect& r) { r.size = {600, 300}; });
  int clicks = 0;
  play.add_component<UiButton>([&](UiButton& b) { b.on_click = [&] { ++clicks; }; });
  ui.set_window_size({720, 1280});
  // The points are 860 units apart in height and the button is 300 high, so they cannot both hit
  // it.
  input_.script().tap(0.25, {540, 960}).tap(0.5, {100, 100});
  frames(15);
  EXPECT_EQ(clicks, 0) << "pressed on frame 15, released on 16";
  frames(1);
  EXPECT_EQ(clicks, 1);
  // Runs to frame 46, past the second tap's press on frame 30 and its release after that.
  frames(30);
  EXPECT_EQ(clicks, 1) << "the second tap is off the button";
}

TEST_F(Scripted, EntriesAddedWhilePlayingTakeEffectAtTheNextSampling) {
  frames(10);
  input_.script().stick(0.0, {1, 0});  // already past: next frame
  EXPECT_EQ(input_.joystick().direction, Vec2(0, 0));
  frames(1);
  EXPECT_EQ(input_.joystick().direction, Vec2(1, 0));
  // A bot feeding one entry a frame for a long while keeps working.
  for (int i = 0; i < 1000; ++i) {
    // The sign flips each time, so a value left over from the frame before would fail the check.
    const float x = (i % 2 == 0) ? 0.5f : -0.5f;
    input_.script().stick(game_time(), {x, 0});
    frames(1);
    ASSERT_EQ(input_.joystick().horizontal(), x);
  }
  EXPECT_TRUE(input_.script().empty());
}

}  // namespace
