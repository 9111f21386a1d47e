#pragma once
// The magnet booster's volume around the leader: whatever it meets is offered to the leader's
// magnet pick-up.

#include "platform/physics/collider.hpp"
#include "platform/scene/behaviour.hpp"

namespace burrow {

class BoosterMagnetTrigger : public platform::Behaviour {
 protected:
  void on_trigger_enter(platform::Collider& other) override;
};

}  // namespace burrow
