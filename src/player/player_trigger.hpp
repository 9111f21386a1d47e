#pragma once
// A child volume of the leader ant that passes what it meets on to the leader, filtered by its
// kind: the "Environment" volume at the head digs and picks up, the "Obstacle" volume notices
// rocks.

#include <string>

#include "core/tag_handler.hpp"
#include "platform/scene/behaviour.hpp"

namespace burrow {

class PlayerTrigger : public platform::Behaviour {
 public:
  std::string placement{TagHandler::EnvironmentTag};  // "Environment" or "Obstacle"

 protected:
  void on_trigger_enter(platform::Collider& other) override;
  void on_trigger_stay(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;
};

}  // namespace burrow
