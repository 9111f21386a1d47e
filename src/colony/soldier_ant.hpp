#pragma once
// A soldier ant hatched from the queen's egg.
//
// Not built yet: only what other parts call exists, and it shows nothing.

#include "platform/scene/behaviour.hpp"

namespace burrow {

class SoldierAnt : public platform::Behaviour {
 public:
  // A health or power upgrade reached this soldier.
  void PlayUpgradeEffect();
};

}  // namespace burrow
