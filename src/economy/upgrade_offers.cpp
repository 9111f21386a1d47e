/*
 * Both shops are asked through the button lists in the header, so an upgrade missing from those
 * arrays is never priced or counted as affordable. Nothing is cached: each call reads the shop
 * singletons afresh, and a shop without an instance adds no price and sells nothing.
 */
#include "economy/upgrade_offers.hpp"

#include <algorithm>

#include "economy/cabin_recruit_ai.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

std::optional<float> CheapestUpgradeOnOffer() {
  std::optional<float> cheapest;
  // Prices 30, 12 and 20 in turn leave 12; with no call at all the optional stays empty.
  const auto consider = [&cheapest](float price) {
    cheapest = cheapest ? std::min(*cheapest, price) : price;
  };
  if (const PowerSettings* shop = PowerSettings::Instance.get())
    for (Upgrade u : kUpgradeShopUpgrades)
      if (shop->Offered(u)) consider(shop->Price(u));
  const CabinRecruitAI* cabin = CabinRecruitAI::Instance.get();
  const AIPowerSettings* workers = AIPowerSettings::Instance.get();
  if (cabin && workers && cabin->object().active_in_hierarchy())
    for (WorkerUpgrade u : kWorkerShopUpgrades)
      if (workers->Offered(u)) consider(workers->Price(u));
  return cheapest;
}

bool UpgradeShopHasAffordable() {
  const PowerSettings* shop = PowerSettings::Instance.get();
  return shop && std::any_of(kUpgradeShopUpgrades.begin(), kUpgradeShopUpgrades.end(),
                             [shop](Upgrade u) { return shop->CanBuy(u); });
}

bool WorkerShopHasAffordable() {
  const AIPowerSettings* shop = AIPowerSettings::Instance.get();
  return shop && std::any_of(kWorkerShopUpgrades.begin(), kWorkerShopUpgrades.end(),
                             [shop](WorkerUpgrade u) { return shop->CanBuy(u); });
}

}  // namespace burrow
