#include "platform/format/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace platform {

std::string float_text(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  const float magnitude = std::fabs(value);
  const auto format = (magnitude == 0.0f || (magnitude >= 1e-5f && magnitude < 1e15f))
                          ? std::chars_format::fixed
                          : std::chars_format::general;
  const auto result = std::to_chars(buf, buf + sizeof buf, value, format);
  std::string text(buf, result.ptr);
  if (text == "-0") text = "0";
  return text;
}

std::string fixed_text(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Digits well past the cut show the exact binary value, so a true half is seen as one and
  // rounded away from zero rather than to even. The work stays in the buffer, which keeps
  // room in front for a carried 1 and a sign: only the short result becomes a string.
  char buf[512];
  char* first = buf + 2;
  const auto exact = std::to_chars(first, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::fixed, decimals + 30);
  const std::string_view all(first, static_cast<std::size_t>(exact.ptr - first));
  const std::size_t dot = all.find('.');
  const std::size_t cut = dot + 1 + static_cast<std::size_t>(decimals);
  const bool round_up = all[cut] >= '5';
  char* const end = first + (decimals > 0 ? cut : dot);
  if (round_up) {
    char* c = end - 1;
    for (; c >= first; --c) {
      if (*c == '.') continue;
      if (*c == '9') {
        *c = '0';
      } else {
        ++*c;
        break;
      }
    }
    if (c < first) *--first = '1';
  }
  const bool negative =
      value < 0 &&
      std::string_view(first, static_cast<std::size_t>(end - first)).find_first_not_of("0.") !=
          std::string_view::npos;
  if (negative) *--first = '-';
  return std::string(first, end);
}

std::string fixed1_text(float value) { return fixed_text(value, 1); }

std::string int_text(long long value) { return std::to_string(value); }

std::string clock_text(float value) {
  if (!std::isfinite(value)) return "0:00";
  const double rounded = std::round(static_cast<double>(value));  // halves away from zero
  const long long whole = static_cast<long long>(std::fabs(rounded));
  std::string digits = std::to_string(whole);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  digits.insert(digits.size() - 2, ":");
  return rounded < 0 ? "-" + digits : digits;
}

std::string vec_text(Vec2 v) {
  return "(" + fixed_text(v.x, 2) + ", " + fixed_text(v.y, 2) + ")";
}

std::string vec_text(Vec3 v) {
  return "(" + fixed_text(v.x, 2) + ", " + fixed_text(v.y, 2) + ", " + fixed_text(v.z, 2) + ")";
}

}  // namespace platform
