#pragma once
// Haptic feedback as gamepad rumble: the presets a phone offers and a single emphasis pulse,
// each turned into a strength for the pad's two motors and a length. A machine without a
// rumbling pad (or a headless run) plays nothing.

#include <functional>

namespace platform {

enum class HapticPreset { Light, Medium, Heavy, Rigid, Success };

struct Rumble {
  float low = 0;         // 0..1, the heavy motor
  float high = 0;        // 0..1, the light motor
  int milliseconds = 0;  // how long it runs
  friend bool operator==(const Rumble&, const Rumble&) = default;
};

[[nodiscard]] Rumble preset_rumble(HapticPreset preset) noexcept;
// amplitude and frequency on 0..1: the frequency shifts the pulse from the heavy to the light
// motor. Out-of-range values are clamped.
[[nodiscard]] Rumble pulse_rumble(float amplitude, float frequency) noexcept;

// Plays on every open gamepad that rumbles; the number that took it.
int play_rumble(const Rumble& rumble);

// Tests: every rumble played goes here as well (empty: none).
void set_rumble_sink(std::function<void(const Rumble&)> sink);

}  // namespace platform
