/*
 * Looks up a key's name in a table indexed by the enum's value.
 */
#include "platform/input/key.hpp"

#include <array>

namespace platform {
namespace {

// Must follow the order of Key exactly: a name missing in the middle shifts the later ones and
// leaves the last entry empty.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P",
    "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7",
    "8", "9", "Space", "Enter", "Escape", "Tab", "Backspace", "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "F1", "F2", "F3",
    "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

}  // namespace

std::string_view key_name(Key key) noexcept {
  const auto i = static_cast<std::size_t>(key);
  return i < kNames.size() ? kNames[i] : kNames[0];
}

}  // namespace platform
