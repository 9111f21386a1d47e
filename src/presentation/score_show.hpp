#pragma once
// The HUD's number formats: every counter shows ScoreShow; GetAbreviation is the second format
// for whole numbers.

#include <string>

namespace burrow {

// 0 → "0", 900 → "0.9k", 1550 → "1.5k", 12345 → "12.3k", 1000000 → "1M", 12.97 → "13.0",
// 12.04 → "12", −1500 → "-1500" (values below 900 are never scaled).
[[nodiscard]] std::string ScoreShow(float Score);
// 999 → "999", 1000 → "1K", 1500 → "1.50K", 2000000 → "2M", 0 → "0".
[[nodiscard]] std::string GetAbreviation(int value);
// Decimal digits of value; 0 for value <= 0.
[[nodiscard]] int GetNumberOfDigits(int value);

}  // namespace burrow
