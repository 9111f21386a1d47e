/*
 * Runs the worker shop from one table, kUpgrades, whose rows tie each upgrade to its save keys,
 * starting values, cap, step fields, markers and bar. Buy charges the wallet, moves the value and
 * price on by the current step, raises the purchase counter and tells AIManager.
 * UpdatePowerSettings then redraws the shop and picks the step for the following purchase from the
 * raised counter. Steps are therefore always chosen one refresh ahead of the purchase that uses
 * them.
 */
#include "economy/ai_power_settings.hpp"

#include <array>
#include <cmath>
#include <string>

#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "economy/power_settings.hpp"
#include "economy/upgrade_table.hpp"
#include "platform/audio/sound.hpp"
#include "platform/format/number_text.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/singleton.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "presentation/haptic_manager.hpp"
#include "presentation/indicator.hpp"
#include "presentation/ui_manager.hpp"
#include "workers/ai_manager.hpp"

namespace burrow {

namespace {

using A = AIPowerSettings;

// The bar is a pointer to member, not a Ref, so one constant table can serve whichever
// AIPowerSettings object is at hand; the object is supplied on use, as in this->*row.bar.
struct WorkerUpgradeRow {
  UpgradeDef<A> def{};
  platform::Ref<platform::UiImage> A::*bar = nullptr;  // fills with the purchases
};

// The rows must stand in the order of WorkerUpgrade, because Row indexes by the enum's number:
// Stack is 0, Speed 1, Delay 2, Worker 3. Swapping two rows would sell one upgrade under another's
// button. The step lambdas read their fields when called, so the table stays constant while the
// steps change.
const std::array<WorkerUpgradeRow, kWorkerUpgradeCount> kUpgrades = {{
    {.def = {.value = {keys::AntAntStackCount.key, false},
             .price = keys::PriceAntStack.key,
             .bought = keys::AntAntStack110,
             .startValue = [](const A& a) { return a.startingAntStackCount; },
             .startPrice = [](const A& a) { return a.startingPriceAntStack; },
             .cap = &A::maxAntStackCount,
             .buyable = &A::maxAntStackMaxCountTxtGO,
             .maxed = &A::maxAntStackCountTxtGO,
             .priceStep = [](const A& a) { return a.currentAntStackPriceIncreaseValue; },
             .valueStep = [](const A& a) { return a.currentAntStackIncreaseValue; }},
     .bar = &A::StoreAntStackFill},
    {.def = {.value = {keys::AntAntSpeedCount.key, false},
             .price = keys::PriceAntSpeed.key,
             .bought = keys::AntAntSpeed110,
             .startValue = [](const A& a) { return a.startingAntSpeedCount; },
             .startPrice = [](const A& a) { return a.startingPriceAntSpeed; },
             .cap = &A::maxAntSpeedCount,
             .buyable = &A::maxAntSpeedMaxCountTxtGO,
             .maxed = &A::maxAntSpeedCountTxtGO,
             .priceStep = [](const A& a) { return a.currentAntSpeedPriceIncreaseValue; },
             .valueStep = [](const A& a) { return a.currentAntSpeedIncreaseValue; }},
     .bar = &A::StoreAntSpeedFill},
    {.def = {.value = {keys::AntAntDelayCount.key, false},
             .price = keys::PriceAntDelay.key,
             .bought = keys::AntAntDelay110,
             .startValue = [](const A& a) { return a.startingAntDelayCount; },
             .startPrice = [](const A& a) { return a.startingPriceAntDelay; },
             .cap = &A::maxAntDelayCount,
             .buyable = &A::maxAntDelayMaxCountTxtGO,
             .maxed = &A::maxAntDelayCountTxtGO,
             .priceStep = [](const A& a) { return AsFloat(a.currentAntDelayPriceIncreaseValue); },
             .valueStep = [](const A& a) { return a.currentAntDelayIncreaseValue; }},
     .bar = &A::StoreAntDelayFill},
    {.def = {.value = {keys::AntAntWorkerCount.key, true},
             .price = keys::PriceAntWorker.key,
             .bought = keys::AntAntWorker110,
             .startValue = [](const A& a) { return AsFloat(a.startingAntWorkerCount); },
             .startPrice = [](const A& a) { return a.startingPriceAntWorker; },
             .cap = &A::maxAntWorkerCount,
             .buyable = &A::maxAntWorkerMaxCountTxtGO,
             .maxed = &A::maxAntWorkerCountTxtGO,
             .priceStep = [](const A& a) { return AsFloat(a.currentAntWorkerPriceIncreaseValue); },
             .valueStep = [](const A& a) { return AsFloat(a.currentAntWorkerIncreaseValue); }},
     .bar = &A::StoreAntWorkerFill},
}};

// There is no range check: u must be one of the four enumerators. A new enumerator needs a larger
// kWorkerUpgradeCount and its own row.
const WorkerUpgradeRow& Row(WorkerUpgrade u) { return kUpgrades[static_cast<std::size_t>(u)]; }

}  // namespace

void AIPowerSettings::awake() { platform::claim_instance(Instance, *this); }

// Besides drawing the shop, this loads the step fields for the purchases already saved, so that
// the first Buy of a session adds the right step.
void AIPowerSettings::start() { UpdatePowerSettings(); }

float AIPowerSettings::Value(WorkerUpgrade u) const { return Row(u).def.Value(*this); }
float AIPowerSettings::Price(WorkerUpgrade u) const { return Row(u).def.Price(*this); }
int AIPowerSettings::Bought(WorkerUpgrade u) { return Row(u).def.Bought(); }

// Each lambda overwrites both step fields of its upgrade, so when ApplyPassedSteps hands over
// several rows, the last one decides. If it hands over none, the fields keep what they held. Only
// these fields change here; the saved value, price and counter are left alone.
void AIPowerSettings::RefreshStepIncrements() {
  ApplyPassedSteps(AntStack, Bought(WorkerUpgrade::Stack), [this](const PowerUpdateClass& row) {
    currentAntStackPriceIncreaseValue = AsFloat(row.priceIncreseby);
    currentAntStackIncreaseValue = AsFloat(row.powerIncreseBy);
  });
  ApplyPassedSteps(AntSpeed, Bought(WorkerUpgrade::Speed), [this](const PowerUpdateFloatClass& row) {
    currentAntSpeedPriceIncreaseValue = row.priceIncreseby;
    currentAntSpeedIncreaseValue = row.powerIncreseBy;
  });
  ApplyPassedSteps(AntDelay, Bought(WorkerUpgrade::Delay), [this](const PowerUpdateClass3& row) {
    currentAntDelayPriceIncreaseValue = row.priceIncreseby;
    currentAntDelayIncreaseValue = row.powerIncreseBy;
  });
  ApplyPassedSteps(AntWorker, Bought(WorkerUpgrade::Worker), [this](const PowerUpdateClass& row) {
    currentAntWorkerPriceIncreaseValue = row.priceIncreseby;
    currentAntWorkerIncreaseValue = row.powerIncreseBy;
  });
}

void AIPowerSettings::ShowPriceTexts() const {
  UiManager* ui = UiManager::Instance.get();
  if (!ui) return;
  // The worker count's label too: a button without its price would read "$0".
  const std::pair<platform::Ref<platform::UiText>*, WorkerUpgrade> labels[] = {
      {&ui->AIAntStackPriceText, WorkerUpgrade::Stack},
      {&ui->AIAntSpeedPriceText, WorkerUpgrade::Speed},
      {&ui->AIAntDelayPriceText, WorkerUpgrade::Delay},
      {&ui->AIAntWorkerPriceText, WorkerUpgrade::Worker}};
  // The labels point at the Refs inside UiManager, and a label that is not set in the scene is
  // skipped without affecting the others.
  for (const auto& [label, u] : labels)
    if (platform::UiText* t = label->get()) t->text = PowerSettings::BuyText(Price(u));
}

void AIPowerSettings::UpdatePowerSettings() {
  ShowPriceTexts();
  for (const WorkerUpgradeRow& row : kUpgrades) {
    row.def.ShowMarkers(*this, kMaxPurchases);
    // The bar shows the share of allowed purchases made: 3 of 10 gives 0.3. Both counts are
    // converted first, since an integer division would give 0 until the tenth purchase.
    if (platform::UiImage* bar = (this->*row.bar).get())
      bar->set_fill_amount(AsFloat(row.def.Bought()) / AsFloat(kMaxPurchases));
  }
  // Reads the purchase counters, so it has to run after Buy has raised one; run earlier, it would
  // leave the old step in place for the next purchase.
  RefreshStepIncrements();
  if (Indicator* indicator = Indicator::Instance.get()) indicator->UpdateArrowstatus();
  if (UiManager* ui = UiManager::Instance.get()) ui->UpdateCointxtHeader(WalletCoins());
}

bool AIPowerSettings::Offered(WorkerUpgrade u) const {
  return Row(u).def.Open(*this, kMaxPurchases);
}

// The price is compared with its fraction included, and a balance equal to the price is enough.
bool AIPowerSettings::CanBuy(WorkerUpgrade u) const {
  return WalletCoins() >= Row(u).def.Price(*this) && Offered(u);
}

void AIPowerSettings::Buy(WorkerUpgrade u) {
  const UpgradeDef<A>& d = Row(u).def;
  platform::log_info("coins enough : " + std::string(WalletCoins() >= d.Price(*this) ? "True" : "False") +
                     " , bought : " + platform::int_text(d.Bought()) +
                     " , open : " + std::string(d.Open(*this, kMaxPurchases) ? "True" : "False"));
  if (CanBuy(u)) {
    // Only whole coins are charged, while the stored price keeps its fraction. A price of 12.75
    // needs a balance of at least 12.75 and takes 12; with a price step of 2.5 the next price is
    // 15.25. The charge comes before SetPrice because d.Price reads the stored price, and
    // afterwards it would take the next, changed one.
    WalletCoins(WalletCoins() - std::trunc(d.Price(*this)));
    d.SetValue(d.Value(*this) + d.valueStep(*this));
    d.SetPrice(d.Price(*this) + d.priceStep(*this));
    ShowPriceTexts();
    // Raising the counter does not change the step fields by itself; the refresh at the end of
    // this method does that.
    d.bought.set(d.Bought() + 1);
    // The check saves building the text, and reading the value again, when the log is not written.
    if (platform::log_writes())
      platform::log_info("upgrade Power " + platform::float_text(d.Value(*this)));
    // Brings DisplayCoinHeader down to the balance left after the charge.
    if (ScoreManager* wallet = ScoreManager::Instance.get()) wallet->UpdateCurrentCoins();
    if (HapticManager* haptics = HapticManager::Instance.get()) haptics->ItemUpgrade();
    platform::play_sound("Purchase");
    // Comes after SetValue, so workers that read their numbers through the accessors here get the
    // new ones. Without an AIManager in the scene the purchase still stands, because value, price
    // and counter are already saved.
    if (AIManager* workers = AIManager::Instance.get()) {
      switch (u) {
        case WorkerUpgrade::Stack: workers->UpdateAiBotsStack(); break;
        case WorkerUpgrade::Speed: workers->UpdateAiBotsSpeed(); break;
        case WorkerUpgrade::Delay: workers->UpdateAiBotsDelays(); break;
        case WorkerUpgrade::Worker: workers->createBot(); break;
      }
    }
  }
  // Stands outside the if, so a refused press also redraws the shop.
  UpdatePowerSettings();
}

}  // namespace burrow
