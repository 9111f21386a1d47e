/*
 * Claims the shared instance, then at start brings the switches, map and progress bar in line with
 * the current state, and refreshes the stack gauge every frame.
 */
#include "presentation/ui_manager.hpp"

#include "platform/scene/singleton.hpp"

namespace burrow {

void UiManager::awake() { platform::claim_instance(Instance, *this); }

void UiManager::start() {
  ApplyStartButtonMode();
  UpdateStackUIFill();
  if (platform::UiImage* icon = HapticImg.get())
    icon->sprite = isHapticOn() != 0 ? HapticOffSprite : HapticOnSprite;
  ApplySoundSetting();
  SetUpMap();
  UpdateLevelProgress();
}

void UiManager::update() { UpdateStackUIFill(); }

}  // namespace burrow
