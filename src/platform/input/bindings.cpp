/*
 * Holds the default keys and gamepad buttons of each action, answers whether an input is bound to
 * an action, and converts between enum values and their text names. Enum values serve directly as
 * indexes into the name tables and the binding lists, so the tables must keep the order of the
 * enums. Name lookups need an exact match and otherwise return an empty optional.
 */
#include "platform/input/bindings.hpp"

#include <algorithm>

namespace platform {
namespace {

// A missing entry would still compile and leave an empty name, so a new action needs its name here
// at the matching position.
constexpr std::array<std::string_view, kActionCount> kActionNames{"up",    "down",  "left",
                                                                 "right", "pause", "fullscreen"};
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames{
    "A",     "B",           "X",          "Y",      "Back",     "Start",
    "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};

template <class E, std::size_t N>
std::optional<E> named(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

template <class T>
bool holds(const std::vector<T>& list, T value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

std::string_view action_name(Action action) noexcept {
  const auto i = static_cast<std::size_t>(action);
  return i < kActionCount ? kActionNames[i] : "?";
}

std::string_view button_name(GamepadButton button) noexcept {
  const auto i = static_cast<std::size_t>(button);
  return i < kGamepadButtonCount ? kButtonNames[i] : "?";
}

std::optional<Action> action_named(std::string_view name) noexcept {
  return named<Action>(kActionNames, name);
}

std::optional<GamepadButton> button_named(std::string_view name) noexcept {
  return named<GamepadButton>(kButtonNames, name);
}

std::optional<Key> key_named(std::string_view name) noexcept {
  // Starts at 1, so the key with value 0 is never returned, whatever its name.
  for (std::size_t k = 1; k < kKeyCount; ++k)
    if (key_name(static_cast<Key>(k)) == name) return static_cast<Key>(k);
  return std::nullopt;
}

Bindings Bindings::defaults() {
  Bindings b;
  auto set = [&](Action a, std::vector<Key> on_keys, std::vector<GamepadButton> on_pad) {
    b.keys[static_cast<std::size_t>(a)] = std::move(on_keys);
    b.buttons[static_cast<std::size_t>(a)] = std::move(on_pad);
  };
  using G = GamepadButton;
  set(Action::Up, {Key::W, Key::Up}, {G::DPadUp});
  set(Action::Down, {Key::S, Key::Down}, {G::DPadDown});
  set(Action::Left, {Key::A, Key::Left}, {G::DPadLeft});
  set(Action::Right, {Key::D, Key::Right}, {G::DPadRight});
  set(Action::Pause, {Key::Escape}, {G::Start});
  set(Action::Fullscreen, {Key::F11}, {});
  return b;
}

bool Bindings::bound(Action action, Key key) const noexcept {
  return holds(keys[static_cast<std::size_t>(action)], key);
}

// The action is an unchecked index here, so it must be below kActionCount. An empty list gives
// false, as Fullscreen does for every button under the defaults.
bool Bindings::bound(Action action, GamepadButton button) const noexcept {
  return holds(buttons[static_cast<std::size_t>(action)], button);
}

}  // namespace platform
