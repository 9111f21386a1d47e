#include "presentation/score_show.hpp"

#include <array>
#include <cmath>

#include "platform/format/number_text.hpp"

namespace burrow {
namespace {

// "", "k", "M", "B", "T", then "aa".."az" and "ba".."bz": 57 steps of a thousand.
const std::array<std::string, 57>& suffixes() {
  static const std::array<std::string, 57> table = [] {
    std::array<std::string, 57> t{"", "k", "M", "B", "T"};
    std::size_t i = 5;
    for (char first : {'a', 'b'})
      for (char second = 'a'; second <= 'z'; ++second) t[i++] = std::string{first, second};
    return t;
  }();
  return table;
}

}  // namespace

std::string ScoreShow(float Score) {
  const auto& table = suffixes();
  std::size_t i = 0;
  // Stops at the last suffix: one more step would read past the table.
  while (i + 1 < table.size() && Score >= 900) {
    ++i;
    Score = std::floor(Score / 100) / 10;  // a thousand less, one decimal kept, truncated
  }
  std::string number;
  const float whole = std::floor(Score);
  if (Score == whole) {
    number = platform::float_text(Score);
  } else {
    const std::string a = platform::float_text(whole) + ".0";
    const std::string b = platform::fixed1_text(Score);
    number = a == b ? platform::float_text(whole) : b;
  }
  return number + table[i];
}

int GetNumberOfDigits(int value) {
  int digits = 0;
  for (long long v = value; v > 0; v /= 10) ++digits;
  return digits;
}

std::string GetAbreviation(int value) {
  // A value of no digits (0 or below) is shown as it is: scaling it by 10^-3 would turn -5 into
  // -5000.
  if (value <= 0) return platform::int_text(value);
  const int d = GetNumberOfDigits(value);
  const int p = d % 3 == 0 ? d - 3 : d - d % 3;
  const double x = std::pow(10.0, p);
  const double shown = value / x;
  const char* suffix = x == 1e3 ? "K" : x == 1e6 ? "M" : x == 1e9 ? "B" : "";
  const bool fractional = shown != std::floor(shown);
  return (fractional ? platform::fixed_text(shown, 2) : platform::int_text(static_cast<long long>(shown))) +
         suffix;
}

}  // namespace burrow
