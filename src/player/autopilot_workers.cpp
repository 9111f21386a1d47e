// The autopilot's worker-shop errand: while worker ants work, spend on them whatever the worker
// shop offers that the wallet affords.

#include <algorithm>

#include "economy/ai_power_settings.hpp"
#include "economy/cabin_recruit_ai.hpp"
#include "economy/upgrade_offers.hpp"
#include "platform/scene/object.hpp"
#include "player/autopilot_errands.hpp"
#include "presentation/ui_manager.hpp"
#include "workers/ai_ant_bot.hpp"
#include "workers/ai_manager.hpp"

namespace burrow {

namespace {

bool WorkersAtWork() {
  const AIManager* workers = AIManager::Instance.get();
  return workers && std::any_of(workers->bots.begin(), workers->bots.end(),
                                [](const auto& bot) { return static_cast<bool>(bot); });
}

}  // namespace

std::optional<platform::Vec3> WorkerShopWhere() {
  const CabinRecruitAI* cabin = CabinRecruitAI::Instance.get();
  if (!cabin || !WorkersAtWork() || !WorkerShopHasAffordable()) return std::nullopt;
  return cabin->object().position();
}

void WorkerShopAt() {
  const CabinRecruitAI* cabin = CabinRecruitAI::Instance.get();
  const UiManager* ui = UiManager::Instance.get();
  AIPowerSettings* shop = AIPowerSettings::Instance.get();
  // The buttons are pressed once the shop has slid in, as a player's taps would be.
  if (!cabin || cabin->isClosed || !ui || !ui->isShopOn || !shop) return;
  for (WorkerUpgrade u : kWorkerShopUpgrades)
    if (shop->CanBuy(u)) {
      shop->Buy(u);
      return;  // one purchase a frame
    }
}

}  // namespace burrow
