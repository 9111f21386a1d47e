/*
 * Checks that rebinding an action changes both the stick and the window requests, and that names
 * of actions, buttons and keys turn back into their values. The fixture replaces four binding
 * lists before any event arrives. One test then feeds presses straight into Input and samples the
 * stick, while another sends window events through an InputRouter built on the same Input.
 * Assigning a list drops the action's earlier entries, which is why the former keys must stop
 * working.
 */
#include "platform/input/bindings.hpp"

#include <gtest/gtest.h>

#include "platform/input/input.hpp"
#include "platform/input/sdl_input.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

class Remapped : public burrow_test::SceneTest {
 protected:
  Remapped() : input_(scene().add_system<Input>()) {
    input_.bindings.keys[static_cast<std::size_t>(Action::Up)] = {Key::I};
    input_.bindings.keys[static_cast<std::size_t>(Action::Pause)] = {Key::P};
    input_.bindings.buttons[static_cast<std::size_t>(Action::Left)] = {GamepadButton::X};
    input_.bindings.buttons[static_cast<std::size_t>(Action::Fullscreen)] = {GamepadButton::Back};
  }
  // Copies the direction before letting go, because the second frame samples the releases and
  // centres the stick. Each call therefore starts with nothing held.
  Vec2 stick_after(std::initializer_list<Key> keys, std::initializer_list<GamepadButton> buttons) {
    for (Key k : keys) input_.on_key(k, true);
    for (GamepadButton b : buttons) input_.on_gamepad_button(b, true);
    frames(1);
    const Vec2 d = input_.joystick().direction;
    for (Key k : keys) input_.on_key(k, false);
    for (GamepadButton b : buttons) input_.on_gamepad_button(b, false);
    frames(1);
    return d;
  }
  Input& input_;
};

TEST_F(Remapped, TheBoundKeysAndButtonsSteerAndTheOldOnesNoLonger) {
  EXPECT_EQ(stick_after({Key::I}, {}), Vec2(0, 1));
  EXPECT_EQ(stick_after({Key::W}, {}), Vec2(0, 0)) << "W was moved to I";
  EXPECT_EQ(stick_after({Key::S}, {}), Vec2(0, -1)) << "an action left alone keeps its keys";
  EXPECT_EQ(stick_after({}, {GamepadButton::X}), Vec2(-1, 0));
  EXPECT_EQ(stick_after({}, {GamepadButton::DPadLeft}), Vec2(0, 0));
  EXPECT_EQ(stick_after({}, {GamepadButton::DPadRight}), Vec2(1, 0));
  // Up gives (0, 1) and Left gives (-1, 0); their sum has length √2, so the result is about
  // (-0.707, 0.707).
  EXPECT_EQ(stick_after({Key::I}, {GamepadButton::X}), glm::normalize(Vec2(-1, 1)));
}

TEST_F(Remapped, TheWindowPausesAndGoesFullscreenOnTheBoundOnes) {
  InputRouter router(&input_, nullptr);
  auto requests = [&](WindowEvent::Kind kind, Key key, GamepadButton button) {
    WindowEvent e;
    e.kind = kind;
    e.key = key;
    e.button = button;
    // Fresh for each event, so a flag raised by one cannot satisfy the next check.
    WindowRequests r;
    router.handle(e, r);
    return r;
  };
  using K = WindowEvent::Kind;
  EXPECT_TRUE(requests(K::KeyDown, Key::P, GamepadButton::A).toggle_pause);
  EXPECT_FALSE(requests(K::KeyDown, Key::Escape, GamepadButton::A).toggle_pause);
  EXPECT_TRUE(requests(K::KeyDown, Key::F11, GamepadButton::A).toggle_fullscreen);
  // Keys and buttons are bound separately: Pause changed its key but still answers to Start.
  EXPECT_TRUE(requests(K::GamepadButtonDown, Key::Unknown, GamepadButton::Start).toggle_pause);
  EXPECT_TRUE(requests(K::GamepadButtonDown, Key::Unknown, GamepadButton::Back).toggle_fullscreen);
  EXPECT_FALSE(requests(K::GamepadButtonDown, Key::Unknown, GamepadButton::A).toggle_pause);
}

TEST(BindingNames, EveryNameReadsBackToItsValue) {
  for (std::size_t a = 0; a < kActionCount; ++a)
    EXPECT_EQ(action_named(action_name(static_cast<Action>(a))), static_cast<Action>(a));
  for (std::size_t b = 0; b < kGamepadButtonCount; ++b)
    EXPECT_EQ(button_named(button_name(static_cast<GamepadButton>(b))),
              static_cast<GamepadButton>(b));
  EXPECT_EQ(key_named("F11"), Key::F11);
  // Key::Unknown exists as a value, yet its name is refused just like a name that matches nothing.
  EXPECT_EQ(key_named("Unknown"), std::nullopt);
  EXPECT_EQ(action_named("jump"), std::nullopt);
}

}  // namespace
