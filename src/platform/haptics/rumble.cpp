/*
 * Turns presets and pulses into two motor strengths and a length, then plays them on the gamepads
 * SDL already has open. A rumble goes to the sink first, if one is set, so the sink receives it
 * even when SDL's controller subsystem is not running.
 */
#include "platform/haptics/rumble.hpp"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

std::function<void(const Rumble&)>& Sink() {
  static std::function<void(const Rumble&)> sink;
  return sink;
}

// Clamping first keeps the cast within Uint16: 0.5 becomes 32767, and 1.5 becomes 65535.
Uint16 Motor(float strength) {
  return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
}

}  // namespace

Rumble preset_rumble(HapticPreset preset) noexcept {
  // Short and light for taps, longer and rounder for the success pattern.
  switch (preset) {
    case HapticPreset::Light: return {0.0f, 0.3f, 30};
    case HapticPreset::Medium: return {0.4f, 0.5f, 45};
    case HapticPreset::Heavy: return {0.9f, 0.6f, 70};
    case HapticPreset::Rigid: return {0.1f, 0.9f, 25};
    case HapticPreset::Success: return {0.35f, 0.7f, 140};
  }
  return {};
}

Rumble pulse_rumble(float amplitude, float frequency) noexcept {
  const float a = std::clamp(amplitude, 0.0f, 1.0f);
  const float f = std::clamp(frequency, 0.0f, 1.0f);
  // The motors share the amplitude: 0.8 at frequency 0.25 gives low 0.6 and high 0.2.
  return {a * (1 - f), a * f, 40};
}

int play_rumble(const Rumble& rumble) {
  if (const auto& sink = Sink()) sink(rumble);
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return 0;
  int played = 0;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Finds a pad without opening it; one not open yields null and is skipped.
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (pad && SDL_GameControllerRumble(pad, Motor(rumble.low), Motor(rumble.high),
                                        static_cast<Uint32>(rumble.milliseconds)) == 0)
      ++played;
  }
  return played;
}

void set_rumble_sink(std::function<void(const Rumble&)> sink) { Sink() = std::move(sink); }

}  // namespace platform
