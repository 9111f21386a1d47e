#pragma once
// Game time. The scene owns the clock and advances it once per frame; the free functions below
// read the clock of the scene that is running.

#include <cstdint>

namespace platform {

struct Clock {
  double time = 0;                 // game time in seconds since the scene started
  float frame_time = 0;            // length of the current frame [s]
  double fixed_step = 0.02;        // length of one physics tick [s]
  double accumulator = 0;          // game time not yet covered by physics ticks [s]
  float max_frame_time = 0.333f;   // a longer frame (a stall, a breakpoint) is cut to this [s]
  std::int64_t frame = 0;          // frames run so far; the current frame's number
  std::int64_t physics_ticks = 0;  // physics ticks run so far
  bool in_physics_tick = false;    // true while fixed_update and contact events run
  int target_frame_rate = -1;      // the windowed program sleeps to hold it; -1: as fast as vsync

  [[nodiscard]] static Clock* current() noexcept;
  static void set_current(Clock* clock) noexcept;
};

// Game time in seconds.
[[nodiscard]] double game_time() noexcept;
// The frame's length, or the physics tick's length inside a physics tick.
[[nodiscard]] float frame_time() noexcept;
[[nodiscard]] float fixed_time_step() noexcept;
[[nodiscard]] std::int64_t frame_count() noexcept;
void set_target_frame_rate(int fps) noexcept;
[[nodiscard]] int target_frame_rate() noexcept;

}  // namespace platform
