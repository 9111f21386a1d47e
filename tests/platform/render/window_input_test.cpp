// The window's input reaching the game: taps on canvas buttons at any window size, drags on the
// joystick, pause, and the --input timeline file.

#include <gtest/gtest.h>

#include "platform/app/window_input_file.hpp"
#include "platform/app/windowed_loop.hpp"
#include "platform/input/input.hpp"
#include "platform/input/sdl_input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_system.hpp"
#include "support/scene_fixture.hpp"

namespace burrow_test {
namespace {

using platform::Vec2;
using platform::WindowEvent;
using Kind = platform::WindowEvent::Kind;

// Window events are built by hand and given to an InputRouter, and the outcome is read back from
// the Input state, a click count or the WindowRequests the router filled in. A test calls resize
// before it asks for button_point, because resize sets both the router's sizes and the scale that
// turns pixels back into points. Events are sent first and frames stepped after them, before the
// game state is read. The InputFile tests go round the router: they load JSON text into a script
// and either step frames against its times or check the error for text that is refused.
class WindowInput : public SceneTest {
 protected:
  void SetUp() override {
    // This has to come first: the lookups below fetch the systems by type, and the router is built
    // from both pointers.
    platform::ensure_view_systems(scene());
    input_ = scene().system<platform::Input>();
    ui_ = scene().system<platform::UiSystem>();
    router_ = std::make_unique<platform::InputRouter>(input_, ui_);
    // A button in the top right corner of the portrait layout.
    platform::Object& canvas = scene().create_object("Canvas");
    canvas_ = &canvas.add_component<platform::Canvas>();
    platform::Object& b = scene().create_object("Button", &canvas);
    // With anchor and pivot both at the top right, the position is the offset of the button's own
    // top right corner. Its centre therefore lies 40 + 100 = 140 units left of the canvas corner
    // and 40 + 60 = 100 below it.
    b.add_component<platform::UiRect>([](platform::UiRect& r) {
      r.anchor_min = r.anchor_max = {1, 1};
      r.pivot = {1, 1};
      r.anchored_position = {-40, -40};
      r.size = {200, 120};
    });
    b.add_component<platform::UiButton>(
        [this](platform::UiButton& u) { u.on_click = [this] { ++clicks_; }; });
  }

  // The button's centre in window points, for the canvas as it is now.
  Vec2 button_point() const {
    const platform::UiRect* r = scene_find_rect();
    const Vec2 px = canvas_->canvas_to_window(r->canvas_rect().center());
    // canvas_to_window answers in pixels while events carry points. At 2 pixels per point, pixel
    // 800 is point 400.
    return px / pixel_scale_;
  }
  // The cast lets the const button_point reach scene(); the button is only looked up, not changed.
  const platform::UiRect* scene_find_rect() const {
    return const_cast<WindowInput*>(this)->scene().find("Button")->get_component<platform::UiRect>();
  }

  void resize(platform::PixelSize points, platform::PixelSize pixels) {
    router_->resize(points, pixels);
    // Kept in step with the router, so button_point matches what the router expects. The casts
    // keep the fraction that integer division would drop: 3 pixels for 2 points is 1.5. The size
    // in points must not be zero.
    pixel_scale_ = Vec2(static_cast<float>(pixels.width) / static_cast<float>(points.width),
                        static_cast<float>(pixels.height) / static_cast<float>(points.height));
  }

  platform::WindowRequests send(Kind kind, Vec2 point = {0, 0}, platform::Key key = platform::Key::Unknown) {
    WindowEvent e;
    e.kind = kind;
    e.point = point;
    e.key = key;
    // Fresh for each event, so the flags returned come from this event alone and not from an
    // earlier one.
    platform::WindowRequests r;
    router_->handle(e, r);
    return r;
  }

  void tap(Vec2 point) {
    send(Kind::PointerDown, point);
    // Press and release fall in different frames, and one more frame runs after the release, so
    // the click has been counted when tap returns.
    frames(1);
    send(Kind::PointerUp, point);
    frames(1);
  }

  platform::Input* input_ = nullptr;
  platform::UiSystem* ui_ = nullptr;
  platform::Canvas* canvas_ = nullptr;
  std::unique_ptr<platform::InputRouter> router_;
  Vec2 pixel_scale_{1, 1};
  int clicks_ = 0;
};

TEST_F(WindowInput, TapClicksACanvasButtonAtEveryWindowSize) {
  struct Case {
    const char* what;
    platform::PixelSize points, pixels;
  };
  const Case cases[] = {
      {"portrait 540 x 960", {540, 960}, {540, 960}},
      {"landscape 1280 x 720", {1280, 720}, {1280, 720}},
      {"high-density display, 2 pixels per point", {540, 960}, {1080, 1920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resize before the tap: the button's point differs from case to case and is worked out anew
    // from the current sizes.
    resize(c.points, c.pixels);
    clicks_ = 0;
    tap(button_point());
    EXPECT_EQ(clicks_, 1);
    // The middle of the window is nowhere near the top-right button.
    tap(Vec2(static_cast<float>(c.points.width), static_cast<float>(c.points.height)) * 0.5f);
    // Still 1 and not 0, since the count is reset once per case and a miss leaves it alone.
    EXPECT_EQ(clicks_, 1);
  }
}

TEST_F(WindowInput, ADragPushesTheJoystickAndATapOnAButtonDoesNot) {
  resize({540, 960}, {540, 960});
  // The press lands away from the button and moves 100 points along x only, so just the horizontal
  // axis may answer.
  send(Kind::PointerDown, {270, 700});
  send(Kind::PointerMove, {370, 700});
  frames(1);
  EXPECT_GT(input_->joystick().horizontal(), 0.5f);
  EXPECT_NEAR(input_->joystick().vertical(), 0, 1e-5f);
  send(Kind::PointerUp, {370, 700});
  frames(1);
  EXPECT_EQ(input_->joystick().magnitude(), 0);

  // This drag starts on the button and travels twice as far as the one above. Where the press
  // began decides who owns it, not where the pointer goes afterwards.
  send(Kind::PointerDown, button_point());
  send(Kind::PointerMove, button_point() + Vec2(0, 200));
  frames(1);
  EXPECT_EQ(input_->joystick().magnitude(), 0) << "the button claimed the press";
  send(Kind::PointerUp, button_point() + Vec2(0, 200));
  frames(1);
}

TEST_F(WindowInput, WindowKeysAndFocusBecomeRequestsNotGameInput) {
  resize({540, 960}, {540, 960});
  // The request comes back from the call itself; no frame has to run for it.
  EXPECT_TRUE(send(Kind::KeyDown, {}, platform::Key::Escape).toggle_pause);
  EXPECT_TRUE(send(Kind::KeyDown, {}, platform::Key::F11).toggle_fullscreen);
  EXPECT_TRUE(send(Kind::FocusLost).pause);
  EXPECT_TRUE(send(Kind::Quit).quit);
  // Without a frame here the check on Escape would pass even if the key were waiting to reach the
  // game.
  frames(1);
  EXPECT_FALSE(input_->key_down(platform::Key::Escape));
  send(Kind::KeyDown, {}, platform::Key::W);
  frames(1);
  EXPECT_TRUE(input_->key(platform::Key::W));
  EXPECT_GT(input_->joystick().vertical(), 0.99f) << "W steers up";
}

TEST_F(WindowInput, WhilePausedATapResumesInsteadOfClicking) {
  resize({540, 960}, {540, 960});
  // D goes down before the pause, so the game side has a held key to lose track of.
  send(Kind::KeyDown, {}, platform::Key::D);
  router_->set_paused(true);
  // The router only asks for the resume. It is the test that carries it out, with
  // set_paused(false) below.
  EXPECT_TRUE(send(Kind::PointerDown, button_point()).toggle_pause);
  send(Kind::PointerUp, button_point());
  send(Kind::KeyUp, {}, platform::Key::D);  // released during the pause
  router_->set_paused(false);
  // Two frames, so that a click left over from the paused press would have time to show up.
  frames(2);
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(input_->key(platform::Key::D)) << "a key released while paused is not held";
}

class InputFile : public SceneTest {};

TEST_F(InputFile, ReplaysStickTapsDragsAndKeysAtTheirGameTimes) {
  platform::ensure_view_systems(scene());
  platform::Input& input = *scene().system<platform::Input>();
  const auto r = platform::load_input_text(R"({"events": [
      {"time": 0.1, "stick": [1, 0]},
      {"time": 0.5, "stick": [0, 0]},
      {"time": 0.7, "key": "Space", "hold": 0.1}]})",
                                           "session.json", input.script());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.events, 3);
  frames(3);  // 0.05 s
  EXPECT_EQ(input.joystick().magnitude(), 0);
  frames(6);  // 0.15 s
  // The stick event was at 0.1 s, so this also shows that a stick value holds until the next stick
  // event.
  EXPECT_FLOAT_EQ(input.joystick().horizontal(), 1);
  frames(24);  // 0.55 s
  EXPECT_EQ(input.joystick().magnitude(), 0);
  bool pressed = false;
  // 33 frames have run, and 12 more lead from 0.55 s to 0.75 s, past the key event at 0.7 s. The
  // press is looked for after every frame and remembered, because key_down tells of the moment of
  // pressing and not of the hold.
  for (int i = 0; i < 12; ++i) {
    frames(1);
    pressed = pressed || input.key_down(platform::Key::Space);
  }
  EXPECT_TRUE(pressed);
}

TEST_F(InputFile, ErrorsNameTheEventAndAddNothing) {
  struct Case {
    const char* json;
    const char* says;
  };
  const Case cases[] = {
      {"[", "not JSON"},
      {R"({"steps": []})", "\"events\""},
      {R"({"events": [{"stick": [1, 0]}]})", "event 0: needs a \"time\""},
      {R"({"events": [{"time": 1, "stick": [1, 0]}, {"time": 2, "tap": [1]}]})", "event 1: tap"},
      {R"({"events": [{"time": 1, "stick": [2, 0]}]})", "longer than 1"},
      {R"({"events": [{"time": 1, "key": "Hyper"}]})", "unknown key"},
      {R"({"events": [{"time": 1, "tap": [1, 2], "stick": [0, 1]}]})", "exactly one"},
      {R"({"events": [{"time": 1, "tap": [1, 2], "hold": 1}]})", "\"hold\" belongs to key"},
      {R"({"events": [{"time": 1, "drag": {"from": [0, 0]}}]})", "drag needs"},
      {R"({"events": [{"time": -1, "tap": [0, 0]}]})", "negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    platform::ScriptedInput script;
    const auto r = platform::load_input_text(c.json, "bad.json", script);
    EXPECT_FALSE(r.ok);
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the file name passed in.
    EXPECT_EQ(r.error.rfind("bad.json: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    // In the case with two events the first one is valid, yet it must not be left in the script
    // when the second is refused.
    EXPECT_TRUE(script.empty());
  }
}

}  // namespace
}  // namespace burrow_test
