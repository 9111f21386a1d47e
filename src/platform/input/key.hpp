#pragma once
// The engine's keys. The window layer maps its own key codes onto these, by offset within the
// letters, the digits and the F keys: keep each of those runs contiguous and in order.

#include <cstdint>
#include <string_view>

namespace platform {

enum class Key : std::uint8_t {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Enter, Escape, Tab, Backspace,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count,
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// "A", "Space", "F11", ...; "Unknown" for anything else.
[[nodiscard]] std::string_view key_name(Key key) noexcept;

}  // namespace platform
