#pragma once

#include <cstdint>

namespace burrow {

// The game's states. Only the screens manager moves between them.
enum class GameStat : std::int32_t {
  START = 0,            // a fresh scene, waiting for the first tap or drag
  PLAYING = 1,
  OVER = 2,
  ANIMATIONEFFECT = 3,  // never entered
  FINISH = 4,           // never entered
  COMPLETED = 5,
  BONUS = 6,            // never entered
  TRANSITION = 7,       // between the tap and play
};

[[nodiscard]] const char* to_string(GameStat s) noexcept;

}  // namespace burrow
