#pragma once

#include "platform/scene/scene.hpp"

namespace platform {

inline constexpr double kHeadlessFrameTime = 1.0 / 60.0;

// Runs frames of exactly 1/60 s for `seconds` (game time, plus any time a replayed pause key
// held the game still: see PauseControl). Returns the frame count.
std::int64_t run_headless(Scene& scene, double seconds);

}  // namespace platform
