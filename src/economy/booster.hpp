#pragma once
// The timed boosters the player takes from booster stands: drill, magnet, triple box and extra
// ants, all on one shared countdown.
//
// Not built yet: no booster runs; the flags read as off and the multiplier keeps its default.

#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class PowerDrillObject;

class Booster : public platform::Behaviour {
 public:
  static inline platform::Ref<Booster> Instance;

  bool atATimeOneBooster = false;  // a stand opens no pop-up while the drill, magnet or box runs
  platform::Ref<PowerDrillObject> PDO;  // the stand that opened the current pop-up
  bool isPowerDrillOn = false;
  bool isMagnetOn = false;
  bool isTrippletOn = false;
  bool isAntAddOn = false;
  int TrippletPowerMultiplier = 3;  // capacity factor while the triple box runs
  float countDownTimer = 0;         // [s] left on the shared countdown
  float countDownTime = 15;         // [s] not read

  void StartPower();
  void StartMagnetPower();
  void StartBoxTrippletPower();
  void StartAntAddPower();
  // Takes the current stand away without starting a booster.
  void RemoveKeyObject();

  // What the triple box multiplies a capacity by: its multiplier while it runs, else 1. Every
  // reader of the capacity goes through this, so a scene without a booster counts plainly.
  [[nodiscard]] static int CapacityFactor();

 protected:
  void awake() override;
};

}  // namespace burrow
