/*
 * Keeps one live Quillfern and has it log and record the start of the advertising and social
 * services. awake settles which copy that is, claiming _instance or destroying its own object, and
 * start relies on that choice. A badly formed key is reported but does not stop the start.
 */
#include "presentation/quillfern.hpp"

#include <algorithm>
#include <cctype>

#include "platform/log/log.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"
#include "presentation/event_manager_sdk.hpp"

namespace burrow {

bool Quillfern::ValidAdKey(const std::string& key) {
  if (key.empty()) return true;
  return key.size() == kAdKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
           // The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte
           // can be.
           return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
         });
}

void Quillfern::awake() {
  if (Quillfern* live = _instance.get(); live && live != this) {
    // A reloaded scene brings its own copy; the one from the first load stays.
    platform::log_warning("Instance of Quillfern already exists!");
    platform::Scene::current()->destroy(object());
    return;
  }
  _instance = platform::Ref<Quillfern>(this);
  if (!object().parent()) object().survives_loads = true;
}

void Quillfern::start() {
  // A duplicate does not hold _instance, so it records nothing even if its start still runs.
  if (_instance.get() != this) return;
  if (!ValidAdKey(AdAccountKey))
    platform::log_warning("Quillfern: AdAccountKey is not 86 letters, digits, '-' or '_'");
  platform::log_info("Quillfern: advertising started (local event log)");
  EventManagerSDK::Record("AdsStart", "");
  if (!startSocialSdk) return;
  // Started already (by the scene's FBManager): only the activate-app event again.
  if (!socialStarted) {
    socialStarted = true;
    platform::log_info("Quillfern: social events started (local event log)");
  }
  EventManagerSDK::Record("ActivateApp", "");
}

}  // namespace burrow
