#include "presentation/fb_manager.hpp"

#include "platform/log/log.hpp"
#include "presentation/event_manager_sdk.hpp"
#include "presentation/quillfern.hpp"

namespace burrow {

void FBManager::awake() {
  Quillfern* startup = Quillfern::_instance.get();
  if (startup && startup->socialStarted) {
    EventManagerSDK::Record("ActivateApp", "");
    return;
  }
  if (startup) startup->socialStarted = true;
  platform::log_info("FBManager: social events started (local event log)");
  EventManagerSDK::Record("ActivateApp", "");
  // Advertiser tracking and automatic app events belong to the service; without it there is
  // nothing to switch on.
  invoke([] { RegisterAppForNetworkAttribution(); }, 1.0f);
}

void FBManager::RegisterAppForNetworkAttribution() {}

}  // namespace burrow
