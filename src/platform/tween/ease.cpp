/*
 * Turns linear progress into eased progress and translates between Ease values and their names.
 * ease_value settles both ends itself and hands curve just the t strictly between 0 and 1, so the
 * formulas may be slightly off at the ends. The name table is indexed by the enum's numeric value
 * and serves both directions of lookup, so its order has to follow the enum declaration.
 */
#include "platform/tween/ease.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// InOutBack halves the height of its curve, which would halve the dip as well; the larger constant
// makes up for it, so InBack and InOutBack both dip to about -0.1.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness, each shifted to its own low point (0, 0.75, 0.9375,
// 0.984375). Since n is d squared, neighbours meet at exactly 1: at t = 1 / d the first gives 1,
// and the second gives 0.25 + 0.75.
float out_bounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float in_elastic(float t) {
  // A quarter period of shift puts the sine at its peak when t = 1, where the result is 1.
  const float s = kElasticPeriod / 4;
  const float u = t - 1;
  return -std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / kElasticPeriod);
}

float out_elastic(float t) {
  const float s = kElasticPeriod / 4;
  // At t = 0 this is -1 + 1 = 0, but at t = 1 the wave has only faded to about 0.0005, giving
  // 1.0005; ease_value hides that remainder.
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / kElasticPeriod) + 1;
}

float curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::Unset:
    case Ease::OutQuad: return t * (2 - t);
    // The in-out power curves scale by 2, 4, 8 and 16 for powers 2 to 5, so that both halves meet
    // at 0.5: here 2 * 0.25 from either side.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      const float u = 1 - t;
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      const float u = 1 - t;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      const float u = 1 - t;
      return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = 1 - t;
      return 1 - u * u * u * u * u;
    }
    case Ease::InOutQuint: {
      const float u = 1 - t;
      return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u;
    }
    case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    // The max keeps rounding from pushing the root's argument below zero, which would give NaN.
    case Ease::InCirc: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                      : (std::sqrt(std::max(0.0f, 1 - (2 * t - 2) * (2 * t - 2))) + 1) / 2;
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      }
      const float u = 2 * t - 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InElastic: return in_elastic(t);
    case Ease::OutElastic: return out_elastic(t);
    case Ease::InOutElastic:
      return t < 0.5f ? in_elastic(2 * t) / 2 : (out_elastic(2 * t - 1) + 1) / 2;
    // The out curve turned end for end: at t = 0.25 it is 1 - out_bounce(0.75), about 1 - 0.973 =
    // 0.027.
    case Ease::InBounce: return 1 - out_bounce(1 - t);
    case Ease::OutBounce: return out_bounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2;
  }
  // Reached for a number that matches no Ease; progress then stays linear.
  return t;
}

constexpr std::array<std::string_view, 32> kNames = {
    "Unset",     "Linear",    "InSine",     "OutSine",    "InOutSine",  "InQuad",
    "OutQuad",   "InOutQuad", "InCubic",    "OutCubic",   "InOutCubic", "InQuart",
    "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint", "InExpo",
    "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",    "InOutCirc",  "InBack",
    "OutBack",   "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",
    "OutBounce", "InOutBounce"};
// Proves the count, not the order: a new curve also needs its name at the matching position, and
// this line must name the last enumerator.
static_assert(static_cast<std::size_t>(Ease::InOutBounce) + 1 == kNames.size(),
              "every Ease needs a name");

}  // namespace

// A NaN t fails the t > 0 test and gives 0 instead of entering the curves.
float ease_value(Ease ease, float t) noexcept {
  // The ends are pinned rather than computed: several curves (expo, elastic, bounce) only come
  // close to 0 and 1 in float, and a tween must land exactly.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return curve(ease, t);
}

std::string_view ease_name(Ease ease) noexcept {
  const auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i] : std::string_view("Unset");
}

// The match is exact, including case; an unknown name gives nullopt, while "Unset" is found like
// the others.
std::optional<Ease> ease_from_name(std::string_view name) noexcept {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace platform
