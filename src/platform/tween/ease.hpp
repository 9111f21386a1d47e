#pragma once
// Easing curves for tweens: a map from linear progress t in 0..1 to eased progress. Every curve
// gives exactly 0 at t = 0 and exactly 1 at t = 1, so a tween lands on its end value.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

enum class Ease : std::uint8_t {
  Unset,  // no easing chosen: plays as OutQuad, the tweens' default
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,        // overshoot 1.70158
  InElastic, OutElastic, InOutElastic,  // period 0.3 of the duration, amplitude 1
  InBounce, OutBounce, InOutBounce,
};

// Eased progress at t; t is clamped to 0..1 first. Back and elastic curves leave 0..1 on the way.
[[nodiscard]] float ease_value(Ease ease, float t) noexcept;

// The names scene files use ("Linear", "InOutQuad", ...); Unset reads "Unset".
[[nodiscard]] std::string_view ease_name(Ease ease) noexcept;
[[nodiscard]] std::optional<Ease> ease_from_name(std::string_view name) noexcept;

}  // namespace platform
