#pragma once
// What the player could spend coins on at the shops right now: the upgrade shop's three
// upgrades, and the worker shop's four once its cabin stands. The built-in player shops by it
// and the balance record measures how long nothing was within reach.

#include <array>
#include <optional>

#include "economy/ai_power_settings.hpp"
#include "economy/power_settings.hpp"

namespace burrow {

// The buttons of the upgrade shop (the soldiers' and the rock upgrades have none), and of the
// worker shop.
inline constexpr std::array kUpgradeShopUpgrades = {Upgrade::Recruite, Upgrade::AntUpdate,
                                                    Upgrade::Speed};
inline constexpr std::array kWorkerShopUpgrades = {WorkerUpgrade::Worker, WorkerUpgrade::Speed,
                                                   WorkerUpgrade::Stack, WorkerUpgrade::Delay};

// The lowest coin price of an upgrade on offer (not maxed) at a shop of this level; nothing when
// every upgrade there is maxed or the level has no shop.
[[nodiscard]] std::optional<float> CheapestUpgradeOnOffer();

// The upgrade shop, or the worker shop, sells at least one step the wallet affords.
[[nodiscard]] bool UpgradeShopHasAffordable();
[[nodiscard]] bool WorkerShopHasAffordable();

}  // namespace burrow
