#pragma once
// The small trigger volume on a worker ant that hands what it meets to the worker: an
// "Environment" volume reports what enters it (the sell place), an "Obstacle" volume what leaves
// it (a cash-out cabin). Bodies tagged "Environment" are never passed on.

#include <string>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class AiAntBot;

class aiPlayerTrigger : public platform::Behaviour {
 public:
  platform::Ref<AiAntBot> aiAnt;        // the worker it serves
  std::string placement = "Environment";  // "Environment" or "Obstacle"

 protected:
  void on_trigger_enter(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;
};

}  // namespace burrow
