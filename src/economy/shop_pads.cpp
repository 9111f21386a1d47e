/*
 * Opens and closes a shop as the pad sensor enters and leaves an open pad, and runs the queen
 * pad's timed gem payment. The shared base handles the triggers and asks each pad, through its
 * virtual methods, for its saved open flag, its area and its own shop panel. The payment runs as a
 * sequence whose handle is kept, so that it can be restarted or cut off.
 */
#include "economy/shop_pads.hpp"

#include <algorithm>

#include "colony/queen_controller.hpp"
#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "core/tag_handler.hpp"
#include "economy/power_settings.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/singleton.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

void ShopPad::start() {
  platform::Object* area = Area();
  if (OpenFlag() != 0) {
    if (area) area->set_active(true);
    if (auto* a = Arrow.get()) a->set_active(false);
  } else if (area) {
    area->set_active(false);
  }
}

// Only a flag of exactly 1 lets the shop open. The buttons are refreshed before the panel slides
// in, so they already match the current wallet.
void ShopPad::on_trigger_enter(platform::Collider& other) {
  if (other.object().tag != TagHandler::AiUpgradeTag || OpenFlag() != 1) return;
  if (auto* a = Arrow.get()) a->set_active(false);
  if (PowerSettings* power = PowerSettings::Instance.get()) power->SetVisibility();
  Shop(true);
}

void ShopPad::on_trigger_exit(platform::Collider& other) {
  if (other.object().tag != TagHandler::AiUpgradeTag || OpenFlag() != 1) return;
  Shop(false);
}

void ShopPad::Tint(const platform::Color& c) const {
  platform::Object* area = Area();
  if (!area || area->child_count() == 0) return;
  if (auto* sprite = area->child(0)->get_component<platform::SpriteRenderer>()) sprite->color = c;
}

int QueenRecruiter::isOpened() { return keys::QueenRecruiterIsOpen.get(); }
void QueenRecruiter::isOpened(int value) { keys::QueenRecruiterIsOpen.set(value); }

void QueenRecruiter::Shop(bool on) {
  if (UiManager* ui = UiManager::Instance.get()) ui->ExecuteQueenAntUpdateShopDirect(on);
}

// Stopping a running payment first keeps two sequences from taking gems side by side.
void QueenRecruiter::CheckAndDeductGems() {
  if (!CRCheckAndDeductGems.empty()) stop_sequence(CRCheckAndDeductGems);
  CRCheckAndDeductGems = start_sequence(IECheckAndDeductGems());
}

void QueenRecruiter::StopDeductGems() {
  if (!CRCheckAndDeductGems.empty()) stop_sequence(CRCheckAndDeductGems);
  Tint(DeActiveColor);
}

platform::Sequence QueenRecruiter::IECheckAndDeductGems() {
  co_await platform::wait_seconds(kStartDelay);
  // A price of zero or below ends here, so an unconfigured pad can't hand out the reduction for
  // free.
  if (PriceRecruite <= 0 || WalletGems() < PriceRecruite) co_return;
  Tint(ActiveColor);
  // The price stays as configured: the next purchase costs the same.
  for (int paid = 0; paid < PriceRecruite; ++paid) {
    // Gems leave one at a time: a price of 5 takes 0.3 s plus 5 times 0.1 s, about 0.8 s.
    co_await platform::wait_seconds(kGemDelay);
    // Gems spent elsewhere meanwhile: the purchase is off, the gems paid stay paid.
    if (WalletGems() < 1) co_return;
    WalletGems(WalletGems() - 1);
  }
  // A need below one cube would lay eggs for nothing.
  QueenController::CubeNeedCount(std::max(1, QueenController::CubeNeedCount() - 1));
}

void BattleAntUpgrade::awake() { platform::claim_instance(Instance, *this); }
int BattleAntUpgrade::isOpened() { return keys::BattleAntUpgradeIsOpen.get(); }
void BattleAntUpgrade::isOpened(int value) { keys::BattleAntUpgradeIsOpen.set(value); }

void BattleAntUpgrade::Shop(bool on) {
  if (UiManager* ui = UiManager::Instance.get()) ui->ExecuteBattleAntUpdateShopDirect(on);
}

}  // namespace burrow
