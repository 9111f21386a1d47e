/*
 * Publishes the economy's data structures and behaviours to a type registry, pairing text names
 * with member pointers. register_economy_types handles the plain structures first and the
 * behaviours after them, each in one chained statement that starts with the type's own name.
 * Fields expose data and operations expose methods, here the OnPress handlers of the two settings
 * classes. The function keeps no state of its own; its whole effect is on the registry passed in,
 * so it has to run before anything looks these types up there.
 */
#include "economy/economy_types.hpp"

#include "economy/ai_power_settings.hpp"
#include "economy/ai_upgrade.hpp"
#include "economy/booster.hpp"
#include "economy/cabin_cash_out.hpp"
#include "economy/cabin_recruiter.hpp"
#include "economy/map_cabin.hpp"
#include "economy/doller.hpp"
#include "economy/power_settings.hpp"
#include "economy/power_steps.hpp"
#include "economy/shop_pads.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

namespace burrow {

// The two halves of an entry are checked differently: a renamed member stops the build here, while
// a changed text still compiles and simply registers another name. Anything that looks up the old
// text would then no longer match, so treat the texts as fixed keys, odd spellings such as
// priceIncreseby included. A member added to a class gets no entry by itself; it needs its own
// line in that class's chain.
void register_economy_types(platform::TypeRegistry& r) {
  // The four field names of this chain return in PowerUpdateFloatClass and PowerUpdateClass3, so a
  // field name alone does not tell which structure it belongs to; the structure's name has to go
  // with it.
  r.structure<PowerUpdateClass>("PowerUpdateClass")
      .field("About", &PowerUpdateClass::About)
      .field("afterLevelIndex", &PowerUpdateClass::afterLevelIndex)
      .field("priceIncreseby", &PowerUpdateClass::priceIncreseby)
      .field("powerIncreseBy", &PowerUpdateClass::powerIncreseBy);
  r.structure<PowerUpdateFloatClass>("PowerUpdateFloatClass")
      .field("About", &PowerUpdateFloatClass::About)
      .field("afterLevelIndex", &PowerUpdateFloatClass::afterLevelIndex)
      .field("priceIncreseby", &PowerUpdateFloatClass::priceIncreseby)
      .field("powerIncreseBy", &PowerUpdateFloatClass::powerIncreseBy);
  // This variant has two power steps, dig and regular, beside a single price step, just as
  // PowerSettings has two speed increases and one speed price increase. It has no powerIncreseBy
  // entry, so a row written for the other three step structures does not fit here unchanged.
  r.structure<PowerUpdateClass2>("PowerUpdateClass2")
      .field("About", &PowerUpdateClass2::About)
      .field("afterLevelIndex", &PowerUpdateClass2::afterLevelIndex)
      .field("priceIncreseby", &PowerUpdateClass2::priceIncreseby)
      .field("powerDigIncreseBy", &PowerUpdateClass2::powerDigIncreseBy)
      .field("powerRegularIncreseBy", &PowerUpdateClass2::powerRegularIncreseBy);
  r.structure<PowerUpdateClass3>("PowerUpdateClass3")
      .field("About", &PowerUpdateClass3::About)
      .field("afterLevelIndex", &PowerUpdateClass3::afterLevelIndex)
      .field("priceIncreseby", &PowerUpdateClass3::priceIncreseby)
      .field("powerIncreseBy", &PowerUpdateClass3::powerIncreseBy);
  // The threshold is afterSpeed, where the power step structures use afterLevelIndex. The two are
  // separate keys, so a row of one kind cannot be filled with the names of the other.
  r.structure<SpeedGapClass>("SpeedGapClass")
      .field("About", &SpeedGapClass::About)
      .field("afterSpeed", &SpeedGapClass::afterSpeed)
      .field("Gap", &SpeedGapClass::Gap);
  r.structure<DrillObjectClass>("DrillObjectClass")
      .field("LeftHandObjectData", &DrillObjectClass::LeftHandObjectData)
      .field("RightHandObjectData", &DrillObjectClass::RightHandObjectData)
      .field("DrillRotate", &DrillObjectClass::DrillRotate);
  r.structure<PowerButtonUi>("PowerButtonUi")
      .field("Btn", &PowerButtonUi::Btn)
      .field("icon", &PowerButtonUi::icon)
      .field("Title", &PowerButtonUi::Title)
      .field("Lvl", &PowerButtonUi::Lvl)
      .field("Arrow", &PowerButtonUi::Arrow);

  using P = PowerSettings;
  // Seven upgrades share this chain, each with price and power increases, a starting price, a
  // starting count and a maximum count. The spelling shifts within one upgrade, so a search for
  // one word misses parts: speed uses startingPriceSpeed but startingAntDigSpeedCount, and has
  // separate regular and dig increases. expected() takes no argument and depends on its place in
  // the chain, so keep each one directly behind its field when inserting or sorting lines.
  r.behaviour<P>("PowerSettings")
      .field("AntDamage", &P::AntDamage)
      .field("AntUpdate", &P::AntUpdate)
      .expected()
      .field("AntRecruite", &P::AntRecruite)
      .expected()
      .field("AntSpeed", &P::AntSpeed)
      .expected()
      .field("AntHealth", &P::AntHealth)
      .field("AntPower", &P::AntPower)
      .field("QueenPower", &P::QueenPower)
      .field("DrillObjects", &P::DrillObjects)
      .field("currentAntUpdatePriceIncreaseValue", &P::currentAntUpdatePriceIncreaseValue)
      .field("currentAntUpdateIncreaseValue", &P::currentAntUpdateIncreaseValue)
      .field("currentAntRecruitePriceIncreaseValue", &P::currentAntRecruitePriceIncreaseValue)
      .field("currentAntRecruiteIncreaseValue", &P::currentAntRecruiteIncreaseValue)
      .field("currentAntDamagePriceIncreaseValue", &P::currentAntDamagePriceIncreaseValue)
      .field("currentAntDamageIncreaseValue", &P::currentAntDamageIncreaseValue)
      .field("currentAntHealthPriceIncreaseValue", &P::currentAntHealthPriceIncreaseValue)
      .field("currentAntHealthIncreaseValue", &P::currentAntHealthIncreaseValue)
      .field("currentAntPowerPriceIncreaseValue", &P::currentAntPowerPriceIncreaseValue)
      .field("currentAntPowerIncreaseValue", &P::currentAntPowerIncreaseValue)
      .field("currentQueenPowerPriceIncreaseValue", &P::currentQueenPowerPriceIncreaseValue)
      .field("currentQueenPowerIncreaseValue", &P::currentQueenPowerIncreaseValue)
      .field("currentAntRegularSpeedIncreaseValue", &P::currentAntRegularSpeedIncreaseValue)
      .field("currentAntSpeedPriceIncreaseValue", &P::currentAntSpeedPriceIncreaseValue)
      .field("currentAntDigSpeedIncreaseValue", &P::currentAntDigSpeedIncreaseValue)
      .field("startingPriceAntUpdate", &P::startingPriceAntUpdate)
      .field("startingPriceRecruite", &P::startingPriceRecruite)
      .field("startingPriceDamage", &P::startingPriceDamage)
      .field("startingPriceSpeed", &P::startingPriceSpeed)
      .field("startingBattleAntHealth", &P::startingBattleAntHealth)
      .field("startingPriceHealth", &P::startingPriceHealth)
      .field("startingBattleAntPower", &P::startingBattleAntPower)
      .field("startingPricePower", &P::startingPricePower)
      .field("startingPriceQueenPower", &P::startingPriceQueenPower)
      .field("StoreRecruiteFill", &P::StoreRecruiteFill)
      .field("StoreDamageFill", &P::StoreDamageFill)
      .field("StoreUpdateFill", &P::StoreUpdateFill)
      .field("StoreRegularSpeedFill", &P::StoreRegularSpeedFill)
      .field("TerrainSpeedData", &P::TerrainSpeedData)
      .expected()
      .field("ShopSpeedData", &P::ShopSpeedData)
      .expected()
      .field("PriceAiRecruite", &P::PriceAiRecruite)
      .field("isDrillrotateOn", &P::isDrillrotateOn)
      .field("startingAntRecruiteCount", &P::startingAntRecruiteCount)
      .field("startingAntUpdateCount", &P::startingAntUpdateCount)
      .field("startingAntDigSpeedCount", &P::startingAntDigSpeedCount)
      .field("startingAntDamageCount", &P::startingAntDamageCount)
      .field("startingAntHealthCount", &P::startingAntHealthCount)
      .field("startingAntPowerCount", &P::startingAntPowerCount)
      .field("startingQueenPowerCount", &P::startingQueenPowerCount)
      .field("maxAntRecruiteCount", &P::maxAntRecruiteCount)
      .field("maxAntUpdateCount", &P::maxAntUpdateCount)
      .field("maxAntDigSpeedCount", &P::maxAntDigSpeedCount)
      .field("maxAntDamageCount", &P::maxAntDamageCount)
      .field("maxAntHealthCount", &P::maxAntHealthCount)
      .field("maxAntPowerCount", &P::maxAntPowerCount)
      .field("maxQueenPowerCount", &P::maxQueenPowerCount)
      .field("maxAntRecruiteMaxCountTxtGO", &P::maxAntRecruiteMaxCountTxtGO)
      .field("maxAntRecruiteCountTxtGO", &P::maxAntRecruiteCountTxtGO)
      .field("maxAntUpdateMaxCountTxtGO", &P::maxAntUpdateMaxCountTxtGO)
      .field("maxAntUpdateCountTxtGO", &P::maxAntUpdateCountTxtGO)
      .field("maxAntSpeedMaxCountTxtGO", &P::maxAntSpeedMaxCountTxtGO)
      .field("maxAntSpeedCountTxtGO", &P::maxAntSpeedCountTxtGO)
      .field("maxAntHealthCountTxtGO", &P::maxAntHealthCountTxtGO)
      .field("maxAntHealthTxtGO", &P::maxAntHealthTxtGO)
      .field("maxAntPowerCountTxtGO", &P::maxAntPowerCountTxtGO)
      .field("maxAntPowerTxtGO", &P::maxAntPowerTxtGO)
      .field("maxQueenPowerCountTxtGO", &P::maxQueenPowerCountTxtGO)
      .field("maxQueenPowerTxtGO", &P::maxQueenPowerTxtGO)
      .field("Enable", &P::Enable)
      .field("Disable", &P::Disable)
      .field("EnableColor", &P::EnableColor)
      .field("DisableColor", &P::DisableColor)
      .field("RecruitBtn", &P::RecruitBtn)
      .field("WeightBtn", &P::WeightBtn)
      .field("SpeedBtn", &P::SpeedBtn)
      .field("AiRecruitBtn", &P::AiRecruitBtn)
      .field("BattleAntHealthBtn", &P::BattleAntHealthBtn)
      .field("BattleAntPowerBtn", &P::BattleAntPowerBtn)
      .field("QueenAntPowerBtn", &P::QueenAntPowerBtn)
      .field("CurrentRecruit", &P::CurrentRecruit)
      .operation("OnPressAntRecruiterIncrease", &P::OnPressAntRecruiterIncrease)
      .operation("OnPressAntUpdateIncrease", &P::OnPressAntUpdateIncrease)
      .operation("OnPressAntSpeedIncrease", &P::OnPressAntSpeedIncrease)
      .operation("OnPressAntDamageIncrease", &P::OnPressAntDamageIncrease)
      .operation("OnPressBattleAndHealth", &P::OnPressBattleAndHealth)
      .operation("OnPressBattleAndPower", &P::OnPressBattleAndPower)
      .operation("OnPressQueenAntUpgrade", &P::OnPressQueenAntUpgrade)
      .operation("OnPressAiAntRecruiter", &P::OnPressAiAntRecruiter);

  // Price is the one registered field. Placed is left to run time: it starts false, and
  // on_trigger_enter ignores the bill until it turns true, so a bill still on its way to a pile is
  // not collected by touch.
  r.behaviour<Doller>("Doller").field("Price", &Doller::Price);
  // Registered by name alone. isClosed is run state that starts true, which lets the first
  // accepted contact open the shop; without an entry it is not reachable by name.
  r.behaviour<CabinRecruiter>("CabinRecruiter");
  r.behaviour<MapCabin>("MapCabin");
  r.behaviour<CabinCashOut>("CabinCashOut")
      .field("CashTarget", &CabinCashOut::CashTarget)
      .field("ShopAnimatedObject", &CabinCashOut::ShopAnimatedObject);

  using W = AIPowerSettings;
  // Four upgrades, stack, speed, delay and worker, each bring nine fields and one operation, 4 × 9
  // = 36 fields in all, so a fifth in the same pattern takes ten new lines. Some texts, such as
  // AntSpeed and maxAntSpeedCountTxtGO, also occur under PowerSettings, so a line copied from that
  // chain needs its pointer changed from P to W even where the text stays the same.
  r.behaviour<W>("AIPowerSettings")
      .field("AntStack", &W::AntStack)
      .field("AntSpeed", &W::AntSpeed)
      .field("AntDelay", &W::AntDelay)
      .field("AntWorker", &W::AntWorker)
      .field("currentAntStackPriceIncreaseValue", &W::currentAntStackPriceIncreaseValue)
      .field("currentAntStackIncreaseValue", &W::currentAntStackIncreaseValue)
      .field("currentAntSpeedPriceIncreaseValue", &W::currentAntSpeedPriceIncreaseValue)
      .field("currentAntSpeedIncreaseValue", &W::currentAntSpeedIncreaseValue)
      .field("currentAntDelayPriceIncreaseValue", &W::currentAntDelayPriceIncreaseValue)
      .field("currentAntDelayIncreaseValue", &W::currentAntDelayIncreaseValue)
      .field("currentAntWorkerPriceIncreaseValue", &W::currentAntWorkerPriceIncreaseValue)
      .field("currentAntWorkerIncreaseValue", &W::currentAntWorkerIncreaseValue)
      .field("StoreAntStackFill", &W::StoreAntStackFill)
      .field("StoreAntSpeedFill", &W::StoreAntSpeedFill)
      .field("StoreAntDelayFill", &W::StoreAntDelayFill)
      .field("StoreAntWorkerFill", &W::StoreAntWorkerFill)
      .field("startingPriceAntStack", &W::startingPriceAntStack)
      .field("startingPriceAntSpeed", &W::startingPriceAntSpeed)
      .field("startingPriceAntDelay", &W::startingPriceAntDelay)
      .field("startingPriceAntWorker", &W::startingPriceAntWorker)
      .field("startingAntStackCount", &W::startingAntStackCount)
      .field("startingAntSpeedCount", &W::startingAntSpeedCount)
      .field("startingAntDelayCount", &W::startingAntDelayCount)
      .field("startingAntWorkerCount", &W::startingAntWorkerCount)
      .field("maxAntStackCount", &W::maxAntStackCount)
      .field("maxAntSpeedCount", &W::maxAntSpeedCount)
      .field("maxAntDelayCount", &W::maxAntDelayCount)
      .field("maxAntWorkerCount", &W::maxAntWorkerCount)
      .field("maxAntStackMaxCountTxtGO", &W::maxAntStackMaxCountTxtGO)
      .field("maxAntStackCountTxtGO", &W::maxAntStackCountTxtGO)
      .field("maxAntSpeedMaxCountTxtGO", &W::maxAntSpeedMaxCountTxtGO)
      .field("maxAntSpeedCountTxtGO", &W::maxAntSpeedCountTxtGO)
      .field("maxAntDelayMaxCountTxtGO", &W::maxAntDelayMaxCountTxtGO)
      .field("maxAntDelayCountTxtGO", &W::maxAntDelayCountTxtGO)
      .field("maxAntWorkerMaxCountTxtGO", &W::maxAntWorkerMaxCountTxtGO)
      .field("maxAntWorkerCountTxtGO", &W::maxAntWorkerCountTxtGO)
      .operation("OnPressAntStackIncrease", &W::OnPressAntStackIncrease)
      .operation("OnPressAntSpeedIncrease", &W::OnPressAntSpeedIncrease)
      .operation("OnPressAntDelayIncrease", &W::OnPressAntDelayIncrease)
      .operation("OnPressAntWorkerIncrease", &W::OnPressAntWorkerIncrease);

  r.behaviour<Booster>("Booster")
      .field("atATimeOneBooster", &Booster::atATimeOneBooster)
      .field("TrippletPowerMultiplier", &Booster::TrippletPowerMultiplier)
      .field("countDownTime", &Booster::countDownTime);
  // Tag does more than label the pad. CabinUnlockRecruiter builds the tier key and the per-fruit
  // reveal key from it, looks up the fruit's cube list with it and hands it to the worker ant.
  // Changing a pad's text therefore also changes which saved tier is read, and a text that matches
  // no fruit list keeps the pad hidden.
  r.behaviour<AiUpgrade>("AiUpgrade")
      .field("Tag", &AiUpgrade::Tag)
      .field("AiInitPrice", &AiUpgrade::AiInitPrice);
  r.behaviour<QueenRecruiter>("QueenRecruiter");
  r.behaviour<BattleAntUpgrade>("BattleAntUpgrade");
}

}  // namespace burrow
