/*
 * Each callback serves a single placement value, so with other text in placement both return at
 * once; bodies that pass go to the worker through aiAnt, and nothing happens when that reference
 * yields null.
 */
#include "workers/ai_player_trigger.hpp"

#include "core/tag_handler.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/object.hpp"
#include "workers/ai_ant_bot.hpp"

namespace burrow {

void aiPlayerTrigger::on_trigger_enter(platform::Collider& other) {
  if (placement != TagHandler::EnvironmentTag || other.object().tag == TagHandler::EnvironmentTag)
    return;
  if (AiAntBot* ant = aiAnt.get()) ant->PTriggerEnter(other.object());
}

void aiPlayerTrigger::on_trigger_exit(platform::Collider& other) {
  if (placement != TagHandler::ObstacleTag || other.object().tag == TagHandler::EnvironmentTag)
    return;
  if (AiAntBot* ant = aiAnt.get()) ant->PTriggerExit(other.object());
}

}  // namespace burrow
