/*
 * Turns game events into gamepad rumble by two routes. The light, medium, heavy and success calls
 * go through one helper that asks the haptic switch first, while the dig, sold and upgrade calls
 * hand their rumble straight to the player. A new effect that should obey the player's setting has
 * to take the helper's route.
 */
#include "presentation/haptic_manager.hpp"

#include "platform/haptics/rumble.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/singleton.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

using platform::HapticPreset;

namespace {

void PlaySwitched(HapticPreset preset) {
  if (HapticManager::SwitchOn()) platform::play_rumble(platform::preset_rumble(preset));
}

}  // namespace

void HapticManager::awake() { platform::claim_instance(Instance, *this); }

// The stored value reads the other way round from its name: 0 gives true and lets the presets
// play, while 1 gives false.
bool HapticManager::SwitchOn() { return UiManager::isHapticOn() == 0; }

void HapticManager::LightHapticCalled() { PlaySwitched(HapticPreset::Light); }
void HapticManager::MediumHapticCalled() { PlaySwitched(HapticPreset::Medium); }
void HapticManager::HeavyHapticCalled() { PlaySwitched(HapticPreset::Heavy); }
void HapticManager::NotificationSucessHaptic() { PlaySwitched(HapticPreset::Success); }

void HapticManager::DigHaptic() {
  platform::play_rumble(platform::pulse_rumble(kDigAmplitude, kDigFrequency));
  platform::log_error("haptic");
}

void HapticManager::ItemSoldHaptic() {
  platform::play_rumble(platform::pulse_rumble(kSoldAmplitude, kSoldFrequency));
  platform::log_error("haptic");
}

void HapticManager::ItemUpgrade() {
  platform::play_rumble(platform::preset_rumble(HapticPreset::Rigid));
  platform::log_error("haptic Rigid");
}

}  // namespace burrow
