#include "workers/worker_types.hpp"

#include "platform/data/type_registry.hpp"
#include "platform/data/ranges.hpp"
#include "workers/ai_ant_bot.hpp"
#include "workers/ai_manager.hpp"

namespace burrow {

void register_worker_types(platform::TypeRegistry& r) {
  r.behaviour<AIManager>("AIManager");
  r.behaviour<AiAntBot>("AiAntBot")
      .field("Tag", &AiAntBot::Tag)
      .field("EndPlace", &AiAntBot::EndPlace)
      .field("stacksCapacity", &AiAntBot::stacksCapacity)
      .range(0, 1000)
      .field("upgradeEffect", &AiAntBot::upgradeEffect);
}

}  // namespace burrow
