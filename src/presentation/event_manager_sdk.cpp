#include "presentation/event_manager_sdk.hpp"

#include "platform/scene/singleton.hpp"

namespace burrow {

void EventManagerSDK::awake() { platform::claim_instance(Instance, *this); }

void EventManagerSDK::SSGameStarEventCall(const std::string& /*levelnumber*/) {}
void EventManagerSDK::SSGameWinEventCall(const std::string& /*levelnumber*/) {}
void EventManagerSDK::SSGameOverEventCall(const std::string& /*levelnumber*/) {}

}  // namespace burrow
