#pragma once
// Which keys and gamepad buttons do what: the player's remapping, read from the settings file
// (docs/CONTROLS.md). Steering takes the four directions; the window takes pause and fullscreen.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/key.hpp"

namespace platform {

enum class Action : std::uint8_t { Up, Down, Left, Right, Pause, Fullscreen, Count };
inline constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Count);

enum class GamepadButton : std::uint8_t {
  A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight,
  Count,
};
inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);

// "up", "down", "left", "right", "pause", "fullscreen".
[[nodiscard]] std::string_view action_name(Action action) noexcept;
// "A", "Start", "DPadUp", ...
[[nodiscard]] std::string_view button_name(GamepadButton button) noexcept;
[[nodiscard]] std::optional<Action> action_named(std::string_view name) noexcept;
[[nodiscard]] std::optional<Key> key_named(std::string_view name) noexcept;
[[nodiscard]] std::optional<GamepadButton> button_named(std::string_view name) noexcept;

struct Bindings {
  std::array<std::vector<Key>, kActionCount> keys;
  std::array<std::vector<GamepadButton>, kActionCount> buttons;

  // W A S D and the arrows, the d-pad; Esc and Start pause, F11 goes fullscreen.
  [[nodiscard]] static Bindings defaults();

  [[nodiscard]] bool bound(Action action, Key key) const noexcept;
  [[nodiscard]] bool bound(Action action, GamepadButton button) const noexcept;
};

}  // namespace platform
