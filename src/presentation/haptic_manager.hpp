#pragma once
// Haptic feedback on game events, under the player's haptic switch.
//
// Not built yet: no event plays anything.

#include "platform/scene/behaviour.hpp"

namespace burrow {

class HapticManager : public platform::Behaviour {
 public:
  static inline platform::Ref<HapticManager> Instance;

  void NotificationSucessHaptic();  // a loop capture breaks rocks
  void DigHaptic();                 // loose cubes spawn from digging
  void ItemSoldHaptic();            // the queen starts laying an egg
  void ItemUpgrade();               // any upgrade is bought

 protected:
  void awake() override;
};

}  // namespace burrow
