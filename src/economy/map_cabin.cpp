/*
 * Turns the leader's entry into and exit from the cabin's trigger into one call on the UI manager,
 * true on the way in and false on the way out. Without a UI manager, both handlers do nothing.
 */
#include "economy/map_cabin.hpp"

#include "core/tag_handler.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/singleton.hpp"
#include "player/player_controller.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

namespace {

// Only the leader itself opens the map, not its sensors or its trail.
bool IsLeader(const platform::Collider& other) {
  // Both tests look at the collider's own object, so a tagged part without the controller fails
  // the second.
  return other.object().tag == TagHandler::PlayerTag &&
         other.object().get_component<PlayerController3D>() != nullptr;
}

}  // namespace

void MapCabin::awake() { platform::claim_instance(Instance, *this); }

void MapCabin::on_trigger_enter(platform::Collider& other) {
  if (!IsLeader(other)) return;
  if (UiManager* ui = UiManager::Instance.get()) ui->ExecuteMap(true);
}

void MapCabin::on_trigger_exit(platform::Collider& other) {
  if (!IsLeader(other)) return;
  if (UiManager* ui = UiManager::Instance.get()) ui->ExecuteMap(false);
}

}  // namespace burrow
