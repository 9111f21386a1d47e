#pragma once
// Haptic feedback on game events, played as gamepad rumble. The presets and the success pattern
// obey the player's haptic switch; the dig and egg pulses and the upgrade's rigid tap always play.

#include "platform/scene/behaviour.hpp"

namespace burrow {

class HapticManager : public platform::Behaviour {
 public:
  static inline platform::Ref<HapticManager> Instance;

  static constexpr float kDigAmplitude = 0.77f, kDigFrequency = 0.24f;
  static constexpr float kSoldAmplitude = 0.2f, kSoldFrequency = 0.2f;

  void LightHapticCalled();
  void MediumHapticCalled();
  void HeavyHapticCalled();
  void NotificationSucessHaptic();  // a loop capture breaks rocks
  void DigHaptic();                 // loose cubes spawn from digging
  void ItemSoldHaptic();            // the queen starts laying an egg
  void ItemUpgrade();               // any upgrade is bought

  // The switch lets the presets play: "isHapticOn" holds 0.
  [[nodiscard]] static bool SwitchOn();

 protected:
  void awake() override;
};

}  // namespace burrow
