/*
 * Three trigger cabins that pass the player's entry and exit on to the UI manager as an open or
 * close call. They share one path: a test of the collider, then PopUp with the UiManager method
 * for that cabin. The farm cabin also asks the drill booster first.
 */
#include "economy/popup_cabins.hpp"

#include "core/tag_handler.hpp"
#include "economy/booster.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/singleton.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

namespace {

bool IsPlayer(const platform::Collider& other) {
  // The tag alone decides, so any collider whose object carries it counts.
  return other.object().tag == TagHandler::PlayerTag;
}

// A scene without a booster counts as the drill not running.
bool DrillRuns() {
  const Booster* booster = Booster::Instance.get();
  return booster && booster->isPowerDrillOn;
}

// The pop-up `open` of the UI manager, opened (true) or closed.
void PopUp(void (UiManager::*open)(bool), bool on) {
  // The method is chosen by the caller through a member pointer; without a UI manager the call is
  // dropped.
  if (UiManager* ui = UiManager::Instance.get()) (ui->*open)(on);
}

}  // namespace

void CabinSpeed::awake() { platform::claim_instance(Instance, *this); }
void CabinSpeed::on_trigger_enter(platform::Collider& other) {
  if (IsPlayer(other)) PopUp(&UiManager::ExecuteCabinSpeedShop, true);
}
void CabinSpeed::on_trigger_exit(platform::Collider& other) {
  if (IsPlayer(other)) PopUp(&UiManager::ExecuteCabinSpeedShop, false);
}

void CabinUpdate::awake() { platform::claim_instance(Instance, *this); }
void CabinUpdate::on_trigger_enter(platform::Collider& other) {
  if (IsPlayer(other)) PopUp(&UiManager::ExecuteCabinUpdateShop, true);
}
void CabinUpdate::on_trigger_exit(platform::Collider& other) {
  if (IsPlayer(other)) PopUp(&UiManager::ExecuteCabinUpdateShop, false);
}

void UpgradeCabinFarm::awake() { platform::claim_instance(Instance, *this); }
void UpgradeCabinFarm::on_trigger_enter(platform::Collider& other) {
  // The booster is read afresh at each event, not remembered from the entry.
  if (IsPlayer(other) && !DrillRuns()) PopUp(&UiManager::ExecuteFarmPopUp, true);
}
void UpgradeCabinFarm::on_trigger_exit(platform::Collider& other) {
  if (IsPlayer(other) && !DrillRuns()) PopUp(&UiManager::ExecuteFarmPopUp, false);
}

}  // namespace burrow
