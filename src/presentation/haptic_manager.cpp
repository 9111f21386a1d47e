#include "presentation/haptic_manager.hpp"

#include "platform/scene/singleton.hpp"

namespace burrow {

void HapticManager::awake() { platform::claim_instance(Instance, *this); }

void HapticManager::NotificationSucessHaptic() {}
void HapticManager::DigHaptic() {}
void HapticManager::ItemSoldHaptic() {}
void HapticManager::ItemUpgrade() {}

}  // namespace burrow
