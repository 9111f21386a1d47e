/*
 * Binds the three worker behaviours and their fields to text names in the type registry, so that
 * data can refer to them by name. Required and range marks follow the field they qualify, so a new
 * field must not be slipped in between the two.
 */
#include "workers/worker_types.hpp"

#include "platform/data/ranges.hpp"
#include "platform/data/type_registry.hpp"
#include "workers/ai_ant_bot.hpp"
#include "workers/ai_manager.hpp"
#include "workers/ai_player_trigger.hpp"

namespace burrow {

namespace ranges = platform::ranges;

void register_worker_types(platform::TypeRegistry& r) {
  r.behaviour<AIManager>("AIManager")
      .field("BotTemplate", &AIManager::BotTemplate)
      .required()
      .field("BotParent", &AIManager::BotParent);
  r.behaviour<AiAntBot>("AiAntBot")
      .field("Tag", &AiAntBot::Tag)
      .field("EndPlace", &AiAntBot::EndPlace)
      .field("stacksCapacity", &AiAntBot::stacksCapacity)
      .range(0, 1000)
      .field("upgradeEffect", &AiAntBot::upgradeEffect)
      .field("rb", &AiAntBot::rb)
      .field("CubeDummy", &AiAntBot::CubeDummy)
      .required()
      .field("StackParent", &AiAntBot::StackParent)
      .required()
      .field("itemCollectTime", &AiAntBot::itemCollectTime)
      .range(ranges::kSeconds)
      .field("path", &AiAntBot::path)
      .required()
      .field("playerController", &AiAntBot::playerController)
      .field("cashouttimer", &AiAntBot::cashouttimer)
      .range(ranges::kSeconds);
  // A trigger has to name its worker, but may leave placement out, in which case the member's own
  // default of "Environment" stands.
  r.behaviour<aiPlayerTrigger>("aiPlayerTrigger")
      .field("aiAnt", &aiPlayerTrigger::aiAnt)
      .required()
      .field("placement", &aiPlayerTrigger::placement);
}

}  // namespace burrow
