#pragma once
// The worker ants: made when the worker centre opens, one more per purchase, and told of every
// speed and delay upgrade.
//
// Not built yet: there are no workers.

#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class AiAntBot;

class AIManager : public platform::Behaviour {
 public:
  static inline platform::Ref<AIManager> Instance;

  std::vector<platform::Ref<AiAntBot>> bots;  // the live worker ants

  // Makes the stored number of worker ants.
  void SetUp();
  // A worker upgrade was bought: every worker learns it; a bought worker is made.
  void UpdateAiBotsStack();
  void UpdateAiBotsSpeed();
  void UpdateAiBotsDelays();
  void createBot();

 protected:
  void awake() override;
};

}  // namespace burrow
