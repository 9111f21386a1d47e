/*
 * Turns a game state into its enumerator's name as static text.
 */
#include "core/game_stat.hpp"

namespace burrow {

const char* to_string(GameStat s) noexcept {
  switch (s) {
    case GameStat::START: return "START";
    case GameStat::PLAYING: return "PLAYING";
    case GameStat::OVER: return "OVER";
    case GameStat::ANIMATIONEFFECT: return "ANIMATIONEFFECT";
    case GameStat::FINISH: return "FINISH";
    case GameStat::COMPLETED: return "COMPLETED";
    case GameStat::BONUS: return "BONUS";
    case GameStat::TRANSITION: return "TRANSITION";
  }
  // Reached only by a number outside the enum; having no default label lets compilers warn about a
  // missing case.
  return "?";
}

}  // namespace burrow
