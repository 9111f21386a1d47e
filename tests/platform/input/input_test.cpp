/*
 * Feeds raw pointer, key and gamepad events into Input and checks what it reports after the next
 * frame. Events are queued by the on_ calls and sampled when the scene steps, so each check comes
 * after at least one frame, save the one that proves the wait. The stick is worked out from
 * whichever source is active, with a drag ahead of the keys, and its length stays within 1. The
 * last test covers the two-way link between an Input and its PointerListener, which must be cut
 * when either is destroyed.
 */
#include "platform/input/input.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>
#include <initializer_list>

#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

::testing::AssertionResult Near(Vec2 a, Vec2 b, float eps = 1e-4f) {
  // Compares x and y separately, so each may be off by just under eps.
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", "
                                       << b.y << ")";
}

class Inputs : public burrow_test::SceneTest {
 protected:
  Inputs() : input_(scene().add_system<Input>()) {}  // 540 × 960: 2 canvas units per pixel
  Input& input_;
};

TEST_F(Inputs, DragPushesTheStickByItsLengthOverTheRadius) {
  struct Case {
    Vec2 move_px;  // window pixels from the press, y down
    Vec2 direction;
  };
  const Case cases[] = {
      {{37.5f, 0}, {0.5f, 0}},      // 75 canvas units of a 150 radius
      {{0, -37.5f}, {0, 0.5f}},     // up the screen is +y
      {{-300, 0}, {-1, 0}},         // past the radius: clamped to length 1
      {{300, -300}, {std::sqrt(0.5f), std::sqrt(0.5f)}},
      {{0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.move_px.x << "," << c.move_px.y);
    input_.on_pointer_down({200, 500});
    input_.on_pointer_move(Vec2(200, 500) + c.move_px);
    frames(1);
    EXPECT_TRUE(Near(input_.joystick().direction, c.direction));
    // The small allowance is for rounding when a long drag is scaled back to length 1.
    EXPECT_LE(input_.joystick().magnitude(), 1.0f + 1e-6f);
    // The drag is in canvas units with y up and is not clamped: (-300, 0) pixels give a delta of
    // (-600, 0), while the direction stops at (-1, 0).
    EXPECT_TRUE(Near(input_.drag().delta, c.move_px * Vec2(2, -2)));
    input_.on_pointer_up(Vec2(200, 500) + c.move_px);
    frames(1);
    EXPECT_EQ(input_.joystick().direction, Vec2(0, 0)) << "letting go centres the stick";
  }
}

TEST_F(Inputs, KeysSteerWithDiagonalsCutToLengthOne) {
  struct Case {
    std::initializer_list<Key> held;
    Vec2 direction;
  };
  // Two keys at right angles add up to a length of √2; cut to 1, each component is about 0.707.
  const float d = std::sqrt(0.5f);
  const Case cases[] = {
      {{Key::W}, {0, 1}},
      {{Key::Down}, {0, -1}},
      {{Key::Left}, {-1, 0}},
      {{Key::D, Key::W}, {d, d}},
      {{Key::A, Key::Down}, {-d, -d}},
      {{Key::A, Key::D}, {0, 0}},
      {{Key::Right, Key::D}, {1, 0}},  // the same way twice is still one
      {{Key::Space}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held.size());
    for (Key k : c.held) input_.on_key(k, true);
    frames(1);
    EXPECT_TRUE(Near(input_.joystick().direction, c.direction));
    for (Key k : c.held) input_.on_key(k, false);
    frames(1);
  }
}

TEST_F(Inputs, GamepadStickHasADeadZoneAndADragWinsOverKeys) {
  // 0.1 falls inside the dead zone and must read as exactly zero. The later (0.6, -0.8) has length
  // 1 already, so it comes through unchanged.
  input_.on_gamepad_axis(GamepadAxis::LeftX, 0.1f);
  frames(1);
  EXPECT_EQ(input_.joystick().direction, Vec2(0, 0));
  input_.on_gamepad_axis(GamepadAxis::LeftX, 0.6f);
  input_.on_gamepad_axis(GamepadAxis::LeftY, -0.8f);
  frames(1);
  EXPECT_TRUE(Near(input_.joystick().direction, {0.6f, -0.8f}));
  // Centres the gamepad stick so that the rest of the test depends on the key and the drag alone.
  input_.on_gamepad_axis(GamepadAxis::LeftX, 0);
  input_.on_gamepad_axis(GamepadAxis::LeftY, 0);

  input_.on_key(Key::W, true);
  input_.on_pointer_down({100, 100});
  input_.on_pointer_move({175, 100});  // 150 canvas units right
  frames(1);
  // W is still held but adds nothing: the drag replaces the keys' (0, 1) instead of being summed
  // with it, which would give a diagonal.
  EXPECT_TRUE(Near(input_.joystick().direction, {1, 0}));
  input_.on_pointer_up({175, 100});
  frames(1);
  EXPECT_TRUE(Near(input_.joystick().direction, {0, 1})) << "the keys take over again";
}

TEST_F(Inputs, KeysAndButtonReportPressAndReleaseForOneFrame) {
  input_.on_key(Key::Space, true);
  input_.on_pointer_down({10, 10});
  EXPECT_FALSE(input_.key(Key::Space)) << "events wait for the next sampling";
  frames(1);
  EXPECT_TRUE(input_.key_down(Key::Space));
  EXPECT_TRUE(input_.key(Key::Space));
  EXPECT_TRUE(input_.mouse_button_down());
  EXPECT_TRUE(input_.mouse_button());
  // No new events here, so the press flags drop after their one frame while the held states stay.
  frames(1);
  EXPECT_FALSE(input_.key_down(Key::Space));
  EXPECT_TRUE(input_.key(Key::Space));
  EXPECT_FALSE(input_.mouse_button_down());
  EXPECT_TRUE(input_.mouse_button());
  input_.on_key(Key::Space, false);
  input_.on_pointer_up({10, 10});
  frames(1);
  EXPECT_TRUE(input_.key_up(Key::Space));
  EXPECT_FALSE(input_.key(Key::Space));
  EXPECT_TRUE(input_.mouse_button_up());
  EXPECT_FALSE(input_.mouse_button());
  frames(1);
  EXPECT_FALSE(input_.key_up(Key::Space));
  EXPECT_FALSE(input_.mouse_button_up());
  // Pressed and released between two frames: both seen, nothing held.
  input_.on_key(Key::Escape, true);
  input_.on_key(Key::Escape, false);
  frames(1);
  EXPECT_TRUE(input_.key_down(Key::Escape));
  EXPECT_TRUE(input_.key_up(Key::Escape));
  EXPECT_FALSE(input_.key(Key::Escape));
}

TEST_F(Inputs, HorizontalMouseAxisIsThisFramesMovement) {
  // Sets a known starting point, so the next frame's movement is measured from x = 100.
  input_.on_pointer_move({100, 300});
  frames(1);
  input_.on_pointer_move({130, 310});
  // Both moves fall in one frame and add up: 30 + 20 = 50 pixels.
  input_.on_pointer_move({150, 320});
  frames(1);
  EXPECT_FLOAT_EQ(input_.mouse_x(), 5.0f);  // 50 px × 0.1
  frames(1);
  EXPECT_EQ(input_.mouse_x(), 0.0f);
  input_.on_pointer_move({120, 320});
  frames(1);
  EXPECT_FLOAT_EQ(input_.mouse_x(), -3.0f);
  // Window y runs down and canvas y runs up: (960 - 320) × 2 = 1280, and x is 120 × 2 = 240.
  EXPECT_TRUE(Near(input_.pointer_position(), {240, 1280}));
}

}  // namespace

namespace {

struct CountingListener : PointerListener {
  int presses = 0;
  bool on_press(Vec2) override {
    ++presses;
    return false;
  }
  void on_release(Vec2) override {}
  // Passes on the base's pointer to its Input, so the test can see whether the link still stands.
  Input* input() const { return listened_input(); }
};

TEST(PointerListeners, TheLinkIsCutFromWhicheverSideGoesFirst) {
  // Declared outside the block so that it is still alive when the scene destroys its Input.
  CountingListener outlives;
  {
    Scene scene;
    Input& input = scene.add_system<Input>();
    input.set_pointer_listener(&outlives);
    EXPECT_EQ(outlives.input(), &input);
    input.on_pointer_down({1, 1});
    scene.step(1.0 / 60);
    EXPECT_EQ(outlives.presses, 1);
  }
  EXPECT_EQ(outlives.input(), nullptr) << "the Input went first";

  Scene scene;
  Input& input = scene.add_system<Input>();
  {
    CountingListener short_lived;
    input.set_pointer_listener(&short_lived);
  }
  // The listener is already destroyed. If the Input had kept its pointer, this press would call
  // into a dead object; the press itself must still be sampled.
  input.on_pointer_down({1, 1});
  scene.step(1.0 / 60);  // no listener left to call
  EXPECT_TRUE(input.mouse_button_down());
}

}  // namespace
