/*
 * Passes each entering collider's object to the leader's Magnettrigger, or does nothing without a
 * leader.
 */
#include "economy/booster_magnet_trigger.hpp"

#include "player/player_controller.hpp"

namespace burrow {

void BoosterMagnetTrigger::on_trigger_enter(platform::Collider& other) {
  if (PlayerController3D* leader = PlayerController3D::Instance.get())
    leader->Magnettrigger(other.object());
}

}  // namespace burrow
