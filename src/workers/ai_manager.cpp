#include "workers/ai_manager.hpp"

#include "platform/scene/singleton.hpp"

namespace burrow {

void AIManager::awake() { platform::claim_instance(Instance, *this); }

void AIManager::SetUp() {}
void AIManager::UpdateAiBotsStack() {}
void AIManager::UpdateAiBotsSpeed() {}
void AIManager::UpdateAiBotsDelays() {}
void AIManager::createBot() {}

}  // namespace burrow
