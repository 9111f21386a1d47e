// The battle-ant escort. Not built yet: the leader gathers no soldiers, so there is no hint to
// place, nobody to follow or animate, and no contact picks a soldier up.

#include "player/player_controller.hpp"

namespace burrow {

void PlayerController3D::PlaceEscortHint() {}

// The tick goes on to the tunnel cut: with no escort there is nothing to wait for.
bool PlayerController3D::MoveEscort() { return true; }

void PlayerController3D::AnimateEscort(bool /*running*/) {}

void PlayerController3D::EscortContact(platform::Object& /*other*/) {}

void PlayerController3D::EscortExit(platform::Object& /*other*/) {}

}  // namespace burrow
