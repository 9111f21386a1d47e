// Queen feeding: the queen eats the sell pile and lays eggs. Not built yet, so the counter over
// the queen and the egg timer have nothing to show.

#include "player/player_controller.hpp"

namespace burrow {

void PlayerController3D::SetQueenCounterText() {}

void PlayerController3D::EggTimer() {}

}  // namespace burrow
