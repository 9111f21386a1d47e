#include "presentation/ui_manager.hpp"

#include "platform/scene/singleton.hpp"

namespace burrow {

void UiManager::awake() { platform::claim_instance(Instance, *this); }

void UiManager::start() { UpdateStackUIFill(); }

void UiManager::update() { UpdateStackUIFill(); }

}  // namespace burrow
