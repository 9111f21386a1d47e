#pragma once
// The scene's side of the social service: when the scene is made it starts the service, or, when
// the start-up object already has, only sends the activate-app event. There is no social service
// here: its start is a log line and the event goes to the local event log.

#include "platform/scene/behaviour.hpp"

namespace burrow {

class FBManager : public platform::Behaviour {
 public:
  // Called one second after the start; the service would register the app for attribution.
  static void RegisterAppForNetworkAttribution();

 protected:
  void awake() override;
};

}  // namespace burrow
