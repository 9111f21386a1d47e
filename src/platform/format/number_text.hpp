#pragma once
// Number-to-text formats the HUD, shops and logs use.

#include <string>

#include "platform/math/math.hpp"

namespace platform {

// The shortest text that reads back as the same float: 150 → "150", 12.5 → "12.5",
// 0.1 → "0.1". Plain decimals (no exponent) from 1e-5 up to 1e15.
[[nodiscard]] std::string float_text(float value);
// Exactly one decimal, halves rounded away from zero: 12.97 → "13.0", 12.25 → "12.3".
[[nodiscard]] std::string fixed1_text(float value);
// Exactly `decimals` decimals, halves away from zero.
[[nodiscard]] std::string fixed_text(double value, int decimals);
[[nodiscard]] std::string int_text(long long value);
// The "0:00" pattern: rounds to whole units (halves away from zero) and puts a colon before the
// last two digits: 15 → "0:15", 125 → "1:25", 0 → "0:00", -125 → "-1:25".
[[nodiscard]] std::string clock_text(float value);
// "(0.50, 0.25)", for log lines.
[[nodiscard]] std::string vec_text(Vec2 v);
[[nodiscard]] std::string vec_text(Vec3 v);

}  // namespace platform
