#include "economy/upgrade_offers.hpp"

#include <algorithm>
#include <array>

#include "economy/ai_power_settings.hpp"
#include "economy/cabin_recruit_ai.hpp"
#include "economy/power_settings.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

namespace {

// The buttons of the upgrade shop; the soldiers' and the rock upgrades have none.
constexpr std::array kShopUpgrades = {Upgrade::Recruite, Upgrade::AntUpdate, Upgrade::Speed};
constexpr std::array kWorkerUpgrades = {WorkerUpgrade::Worker, WorkerUpgrade::Speed,
                                        WorkerUpgrade::Stack, WorkerUpgrade::Delay};

}  // namespace

std::optional<float> CheapestUpgradeOnOffer() {
  std::optional<float> cheapest;
  const auto consider = [&cheapest](float price) {
    cheapest = cheapest ? std::min(*cheapest, price) : price;
  };
  if (const PowerSettings* shop = PowerSettings::Instance.get())
    for (Upgrade u : kShopUpgrades)
      if (shop->Offered(u)) consider(shop->Price(u));
  const CabinRecruitAI* cabin = CabinRecruitAI::Instance.get();
  const AIPowerSettings* workers = AIPowerSettings::Instance.get();
  if (cabin && workers && cabin->object().active_in_hierarchy())
    for (WorkerUpgrade u : kWorkerUpgrades)
      if (workers->Offered(u)) consider(workers->Price(u));
  return cheapest;
}

bool UpgradeShopHasAffordable() {
  const PowerSettings* shop = PowerSettings::Instance.get();
  return shop && std::any_of(kShopUpgrades.begin(), kShopUpgrades.end(),
                             [shop](Upgrade u) { return shop->CanBuy(u); });
}

}  // namespace burrow
