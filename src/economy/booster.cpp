#include "economy/booster.hpp"

#include "platform/scene/singleton.hpp"

namespace burrow {

void Booster::awake() { platform::claim_instance(Instance, *this); }

void Booster::StartPower() {}
void Booster::StartMagnetPower() {}
void Booster::StartBoxTrippletPower() {}
void Booster::StartAntAddPower() {}
void Booster::RemoveKeyObject() {}

int Booster::CapacityFactor() {
  const Booster* booster = Instance.get();
  return booster && booster->isTrippletOn ? booster->TrippletPowerMultiplier : 1;
}

}  // namespace burrow
