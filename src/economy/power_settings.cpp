#include "economy/power_settings.hpp"

#include <cmath>

#include "colony/queen_controller.hpp"
#include "colony/soldier_ant.hpp"
#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "economy/ai_upgrade.hpp"
#include "core/score_manager.hpp"
#include "levels/level_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/format/number_text.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/singleton.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "player/player_controller.hpp"
#include "presentation/camera_animator.hpp"
#include "presentation/character_change_script.hpp"
#include "presentation/haptic_manager.hpp"
#include "presentation/indicator.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

namespace {

bool CameraOnShop() {
  const CameraAnimator* cam = CameraAnimator::Instance.get();
  return cam && cam->isCamOnShop;
}

// The wallet through ScoreManager when there is one (it refreshes the header), else the store.
float Coins() {
  if (ScoreManager* s = ScoreManager::Instance.get()) return s->TotalCoins();
  return keys::TotalCoins.get();
}
void Coins(float v) {
  if (ScoreManager* s = ScoreManager::Instance.get())
    s->TotalCoins(v);
  else
    keys::TotalCoins.set(v);
}
int Gems() {
  if (ScoreManager* s = ScoreManager::Instance.get()) return s->TotalGems();
  return keys::TotalGems.get();
}
void Gems(int v) {
  if (ScoreManager* s = ScoreManager::Instance.get())
    s->TotalGems(v);
  else
    keys::TotalGems.set(v);
}

void SetShown(const platform::Ref<platform::Object>& marker, bool shown) {
  if (platform::Object* o = marker.get()) o->set_active(shown);
}

void SetLevelText(const PowerButtonUi& button, const std::string& level) {
  if (platform::UiText* t = button.Lvl.get()) t->text = "Level " + level;
}

void SetAffordable(const PowerButtonUi& button, bool affordable) {
  const float alpha = affordable ? 1.0f : 0.5f;
  if (platform::UiButton* b = button.Btn.get()) b->interactable = affordable;
  if (platform::UiImage* i = button.icon.get()) i->color = platform::Color{1, 1, 1, alpha};
  if (platform::UiText* t = button.Lvl.get()) t->color = platform::Color{0, 0, 0, alpha};
  if (platform::UiText* t = button.Title.get()) t->color = platform::Color{0, 0, 0, alpha};
  SetShown(button.Arrow, affordable);
}

}  // namespace

// --- persistent properties -------------------------------------------------------------------

int PowerSettings::AntRecruiteCount() const {
  return keys::AntRecruiteCount(startingAntRecruiteCount).get();
}
void PowerSettings::AntRecruiteCount(int v) const {
  keys::AntRecruiteCount(startingAntRecruiteCount).set(v);
}
int PowerSettings::AntUpdateCount() const {
  return keys::AntUpdateCount(startingAntUpdateCount).get();
}
void PowerSettings::AntUpdateCount(int v) const { keys::AntUpdateCount(startingAntUpdateCount).set(v); }
float PowerSettings::AntDigSpeedCount() const {
  return keys::AntDigSpeedCount(startingAntDigSpeedCount).get();
}
void PowerSettings::AntDigSpeedCount(float v) const {
  keys::AntDigSpeedCount(startingAntDigSpeedCount).set(v);
}
float PowerSettings::AntDamageCount() const {
  return keys::AntDamageCount(startingAntDamageCount).get();
}
void PowerSettings::AntDamageCount(float v) const {
  keys::AntDamageCount(startingAntDamageCount).set(v);
}
float PowerSettings::AntHealthCount() const {
  return keys::AntHealthCount(startingAntHealthCount).get();
}
void PowerSettings::AntHealthCount(float v) const {
  keys::AntHealthCount(startingAntHealthCount).set(v);
}
float PowerSettings::AntPowerCount() const {
  return keys::AntPowerCount(startingAntPowerCount).get();
}
void PowerSettings::AntPowerCount(float v) const { keys::AntPowerCount(startingAntPowerCount).set(v); }
float PowerSettings::QueenPowerCount() const {
  return keys::QueenPowerCount(startingQueenPowerCount).get();
}
void PowerSettings::QueenPowerCount(float v) const {
  keys::QueenPowerCount(startingQueenPowerCount).set(v);
}
int PowerSettings::BattleAntHealth() const {
  return keys::BattleAntHealth(startingBattleAntHealth).get();
}
void PowerSettings::BattleAntHealth(int v) const {
  keys::BattleAntHealth(startingBattleAntHealth).set(v);
}
int PowerSettings::BattleAntPower() const {
  return keys::BattleAntPower(startingBattleAntPower).get();
}
void PowerSettings::BattleAntPower(int v) const { keys::BattleAntPower(startingBattleAntPower).set(v); }
float PowerSettings::PriceRecruite() const {
  return keys::PriceRecruite(startingPriceRecruite).get();
}
void PowerSettings::PriceRecruite(float v) const { keys::PriceRecruite(startingPriceRecruite).set(v); }
float PowerSettings::PriceAntUpdate() const {
  return keys::PriceAntUpdate(startingPriceAntUpdate).get();
}
void PowerSettings::PriceAntUpdate(float v) const {
  keys::PriceAntUpdate(startingPriceAntUpdate).set(v);
}
float PowerSettings::PriceSpeed() const { return keys::PriceSpeed(startingPriceSpeed).get(); }
void PowerSettings::PriceSpeed(float v) const { keys::PriceSpeed(startingPriceSpeed).set(v); }
float PowerSettings::PriceDamage() const { return keys::PriceDamage(startingPriceDamage).get(); }
void PowerSettings::PriceDamage(float v) const { keys::PriceDamage(startingPriceDamage).set(v); }
float PowerSettings::PriceHealth() const { return keys::PriceHealth(startingPriceHealth).get(); }
void PowerSettings::PriceHealth(float v) const { keys::PriceHealth(startingPriceHealth).set(v); }
float PowerSettings::PricePower() const { return keys::PricePower(startingPricePower).get(); }
void PowerSettings::PricePower(float v) const { keys::PricePower(startingPricePower).set(v); }
float PowerSettings::PriceQueenPower() const {
  return keys::QueenPower(startingPriceQueenPower).get();
}
void PowerSettings::PriceQueenPower(float v) const {
  keys::QueenPower(startingPriceQueenPower).set(v);
}
int PowerSettings::AntRecruiteCount110() { return keys::AntRecruiteCount110.get(); }
int PowerSettings::AntUpdateCount110() { return keys::AntUpdateCount110.get(); }
int PowerSettings::AntDigSpeedCount110() { return keys::AntDigSpeedCount110.get(); }
int PowerSettings::AntDamageCount110() { return keys::AntDamageCount110.get(); }
int PowerSettings::AntHealthCount110() { return keys::AntHealthCount110.get(); }
int PowerSettings::AntPowerCount110() { return keys::AntPowerCount110.get(); }
int PowerSettings::QueenPowerCount110() { return keys::QueenPowerCount110.get(); }
int PowerSettings::AntRecruiterCount() { return keys::AntRecruiterCount.get(); }
int PowerSettings::AntSpeedCount() { return keys::AntSpeedCount.get(); }
int PowerSettings::AntWeightCount() { return keys::AntWeightCount.get(); }

std::string PowerSettings::BuyText(float price) { return "Buy \n $" + platform::float_text(price); }

// --- lifecycle -------------------------------------------------------------------------------

void PowerSettings::awake() { platform::claim_instance(Instance, *this); }

void PowerSettings::start() {
  const LevelManager* levels = LevelManager::Instance.get();
  const int level = levels ? levels->CurrentLevelIndex() : keys::CurrentLevelIndex.get();
  platform::log_info("LevelManager.Instance.CurrentLevelIndex : " + platform::int_text(level));
  UpdatePowerSettings();
  UpdateDrillPowerSettings();
}

void PowerSettings::update() {
  if (!isDrillrotateOn || !isDigging()) return;
  const int level = AntDigSpeedCount110();
  if (level < 0 || static_cast<std::size_t>(level) >= DrillObjects.size()) return;
  const auto& spins = DrillObjects[static_cast<std::size_t>(level)].DrillRotate;
  // The spin of row L is its L-th entry: rows carry one entry per level up to their own.
  if (static_cast<std::size_t>(level) >= spins.size()) return;
  const platform::Vec3 spin = spins[static_cast<std::size_t>(level)];
  if (platform::Object* l = LeftDrill()) l->rotate(spin);
  if (platform::Object* r = RightDrill()) r->rotate(spin);
}

// --- refresh ---------------------------------------------------------------------------------

void PowerSettings::UpdatePowerSettings() {
  ShowShopPriceTexts();
  RefreshMaxMarkers();

  const int damage_bought = AntDamageCount110();
  platform::log_info("AntDamageCount110  : " + platform::int_text(damage_bought));
  platform::log_info("maxAntDamageCount  : " + platform::int_text(maxAntDamageCount));
  // A scene with no damage cap would divide by zero; the line then reads 0.
  const float quotient = maxAntDamageCount != 0 ? static_cast<float>(damage_bought) /
                                                      static_cast<float>(maxAntDamageCount)
                                                : 0.0f;
  platform::log_info("final  : " + platform::float_text(quotient));

  RefreshStepIncrements();

  UpdateStackUIFill();
  if (UiManager* ui = UiManager::Instance.get()) ui->UpdateCointxtHeader(Coins());
  if (Indicator* indicator = Indicator::Instance.get()) indicator->UpdateArrowstatus();
  SetVisibility();
}

void PowerSettings::RefreshMaxMarkers() {
  auto mark = [](const platform::Ref<platform::Object>& buyable,
                 const platform::Ref<platform::Object>& maxed, bool is_maxed) {
    SetShown(buyable, !is_maxed);
    SetShown(maxed, is_maxed);
  };
  mark(maxAntRecruiteMaxCountTxtGO, maxAntRecruiteCountTxtGO,
       AntRecruiteCount() >= maxAntRecruiteCount || AntRecruiteCount110() >= kMaxPurchases);
  mark(maxAntUpdateMaxCountTxtGO, maxAntUpdateCountTxtGO,
       AntUpdateCount() >= maxAntUpdateCount || AntUpdateCount110() >= kMaxPurchases);
  mark(maxAntHealthCountTxtGO, maxAntHealthTxtGO,
       AntHealthCount() >= static_cast<float>(maxAntHealthCount) ||
           AntHealthCount110() >= kMaxPurchases);
  mark(maxAntPowerCountTxtGO, maxAntPowerTxtGO,
       AntPowerCount() >= static_cast<float>(maxAntPowerCount) ||
           AntPowerCount110() >= kMaxPurchases);
  mark(maxQueenPowerCountTxtGO, maxQueenPowerTxtGO,
       QueenPowerCount() >= static_cast<float>(maxQueenPowerCount) ||
           QueenPowerCount110() >= kMaxPurchases);
  mark(maxAntSpeedMaxCountTxtGO, maxAntSpeedCountTxtGO,
       AntDigSpeedCount() >= static_cast<float>(maxAntDigSpeedCount) ||
           AntDigSpeedCount110() >= kMaxPurchases);
}

void PowerSettings::RefreshStepIncrements() {
  ApplyPassedSteps(AntUpdate, AntUpdateCount110(), [this](const PowerUpdateFloatClass& row) {
    currentAntUpdatePriceIncreaseValue = row.priceIncreseby;
    currentAntUpdateIncreaseValue = row.powerIncreseBy;
  });
  ApplyPassedSteps(AntRecruite, AntRecruiteCount110(), [this](const PowerUpdateClass& row) {
    currentAntRecruitePriceIncreaseValue = row.priceIncreseby;
    currentAntRecruiteIncreaseValue = row.powerIncreseBy;
  });
  ApplyPassedSteps(AntSpeed, AntDigSpeedCount110(), [this](const PowerUpdateClass2& row) {
    currentAntRegularSpeedIncreaseValue = row.powerRegularIncreseBy;
    currentAntSpeedPriceIncreaseValue = row.priceIncreseby;
    currentAntDigSpeedIncreaseValue = row.powerDigIncreseBy;
  });
  ApplyPassedSteps(AntDamage, AntDamageCount110(), [this](const PowerUpdateClass& row) {
    currentAntDamagePriceIncreaseValue = row.priceIncreseby;
    currentAntDamageIncreaseValue = row.powerIncreseBy;
  });
  ApplyPassedSteps(AntHealth, AntHealthCount110(), [this](const PowerUpdateClass& row) {
    currentAntHealthPriceIncreaseValue = row.priceIncreseby;
    currentAntHealthIncreaseValue = row.powerIncreseBy;
  });
  ApplyPassedSteps(AntPower, AntPowerCount110(), [this](const PowerUpdateClass& row) {
    currentAntPowerPriceIncreaseValue = row.priceIncreseby;
    currentAntPowerIncreaseValue = row.powerIncreseBy;
  });
  ApplyPassedSteps(QueenPower, QueenPowerCount110(), [this](const PowerUpdateClass& row) {
    currentQueenPowerPriceIncreaseValue = row.priceIncreseby;
    currentQueenPowerIncreaseValue = row.powerIncreseBy;
  });
}

void PowerSettings::SetVisibility() {
  const float coins = Coins();
  SetAffordable(RecruitBtn, coins >= PriceRecruite());
  SetAffordable(WeightBtn, coins >= PriceAntUpdate());
  SetAffordable(SpeedBtn, coins >= PriceSpeed());
  SetAffordable(AiRecruitBtn, coins >= PriceAiRecruite);
  SetAffordable(BattleAntHealthBtn, coins >= PriceHealth());
  SetAffordable(BattleAntPowerBtn, coins >= PricePower());
  SetAffordable(QueenAntPowerBtn, PriceQueenPower() <= static_cast<float>(Gems()));

  SetLevelText(RecruitBtn, platform::int_text(AntRecruiterCount()));
  SetLevelText(SpeedBtn, platform::int_text(AntSpeedCount()));
  SetLevelText(WeightBtn, platform::int_text(AntWeightCount()));
  SetLevelText(BattleAntHealthBtn, platform::float_text(AntHealthCount()));
  SetLevelText(BattleAntPowerBtn, platform::float_text(AntPowerCount()));
}

int PowerSettings::UpdateCurrentGapValues(float speed) {
  cSpeed = speed;
  const std::vector<SpeedGapClass>& table = CameraOnShop() ? ShopSpeedData : TerrainSpeedData;
  for (const SpeedGapClass& row : table)
    if (row.afterSpeed < speed) return row.Gap;
  return 0;
}

// --- drills ----------------------------------------------------------------------------------

void PowerSettings::ShowShopPriceTexts() {
  if (UiManager* ui = UiManager::Instance.get()) ui->ShowShopPriceTexts();
}

void PowerSettings::UpdateStackUIFill() {
  if (UiManager* ui = UiManager::Instance.get()) ui->UpdateStackUIFill();
}

void PowerSettings::PlayItemUpgradeHaptic() {
  if (HapticManager* haptics = HapticManager::Instance.get()) haptics->ItemUpgrade();
}

void PowerSettings::PlaySoldierUpgradeEffects() const {
  const GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  for (const auto& soldier : gm->solAnt)
    if (SoldierAnt* s = soldier.get()) s->PlayUpgradeEffect();
}

// One cube less per egg and one tier up; the save moves tier and need together.
void PowerSettings::UpgradeQueen() const {
  QueenController::CubeNeedCount(QueenController::CubeNeedCount() - 1);
  QueenController* queen = QueenController::Instance.get();
  if (queen) queen->PlayUpgradeEffect();
  QueenController::Tier(QueenController::Tier() + 1);
  if (queen) queen->SetQueen();
}

void PowerSettings::GrowSnakeShop() {
  PlayerController3D* leader = PlayerController3D::Instance.get();
  if (!leader) return;
  start_sequence(leader->GrowSnakeShop(1));
  leader->RecruiteCounterGrowSnakeShop();
}

bool PowerSettings::isDigging() {
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  return leader && leader->isDigging;
}

platform::Object* PowerSettings::LeftDrill() const {
  const int level = AntDigSpeedCount110();
  const int character = CharacterChangeScript::Current();
  if (level < 0 || static_cast<std::size_t>(level) >= DrillObjects.size() || character < 0)
    return nullptr;
  const auto& hand = DrillObjects[static_cast<std::size_t>(level)].LeftHandObjectData;
  return static_cast<std::size_t>(character) < hand.size()
             ? hand[static_cast<std::size_t>(character)].get()
             : nullptr;
}

platform::Object* PowerSettings::RightDrill() const {
  const int level = AntDigSpeedCount110();
  const int character = CharacterChangeScript::Current();
  if (level < 0 || static_cast<std::size_t>(level) >= DrillObjects.size() || character < 0)
    return nullptr;
  const auto& hand = DrillObjects[static_cast<std::size_t>(level)].RightHandObjectData;
  return static_cast<std::size_t>(character) < hand.size()
             ? hand[static_cast<std::size_t>(character)].get()
             : nullptr;
}

void PowerSettings::UpdateDrillPowerSettings() {
  for (const DrillObjectClass& row : DrillObjects) {
    for (const auto& drill : row.LeftHandObjectData) SetShown(drill, false);
    for (const auto& drill : row.RightHandObjectData) SetShown(drill, false);
  }
  platform::Object* left = LeftDrill();
  platform::Object* right = RightDrill();
  if (!left || !right) {
    platform::log_error("PowerSettings: no drills for dig level " +
                        platform::int_text(AntDigSpeedCount110()) + " and character " +
                        platform::int_text(CharacterChangeScript::Current()) + "; add them to DrillObjects");
    return;
  }
  // A pop still running would hand us its enlarged scale as the rest size; finish it first.
  platform::tween::kill_tweens(*left, true);
  platform::tween::kill_tweens(*right, true);
  const platform::Vec3 rest = left->local_scale();
  left->set_local_scale(rest * kDrillPopScale);
  right->set_local_scale(rest * kDrillPopScale);
  // Other characters hold the drill in the right hand only.
  left->set_active(CharacterChangeScript::Current() == 0);
  right->set_active(true);
  platform::tween::scale(*left, rest, kDrillPopTime);
  platform::tween::scale(*right, rest, kDrillPopTime);
}

void PowerSettings::SetBlink(bool on) {
  if (platform::Object* l = LeftDrill())
    if (auto* a = l->get_component<platform::Animator>()) a->set_bool("Blink", on);
  if (CharacterChangeScript::Current() != 0) return;
  if (platform::Object* r = RightDrill())
    if (auto* a = r->get_component<platform::Animator>()) a->set_bool("Blink", on);
}

void PowerSettings::TurnOnBlink() { SetBlink(true); }
void PowerSettings::TurnOffBlink() { SetBlink(false); }

// --- purchases -------------------------------------------------------------------------------

void PowerSettings::PayCoins(float price) {
  Coins(Coins() - std::trunc(price));
  if (ScoreManager* s = ScoreManager::Instance.get()) s->DisplayCoinHeader = Coins();
  PlayItemUpgradeHaptic();
}

void PowerSettings::OnPressAntRecruiterIncrease() {
  const bool affordable = Coins() >= PriceRecruite();
  const bool counter_ok = AntRecruiteCount110() <= kMaxPurchases;
  const bool value_ok = AntRecruiteCount() <= maxAntRecruiteCount;
  if (affordable && counter_ok && value_ok) {
    PayCoins(PriceRecruite());
    AntRecruiteCount(AntRecruiteCount() + currentAntRecruiteIncreaseValue);
    PriceRecruite(PriceRecruite() + static_cast<float>(currentAntRecruitePriceIncreaseValue));
    ShowShopPriceTexts();
    keys::AntRecruiterCount.set(AntRecruiterCount() + 1);
    SetLevelText(RecruitBtn, platform::int_text(AntRecruiterCount()));
    keys::AntRecruiteCount110.set(AntRecruiteCount110() + 1);
    platform::log_info("AntRecruiteCount - " + platform::int_text(AntRecruiteCount()));
    GrowSnakeShop();
  }
  UpdatePowerSettings();
}

void PowerSettings::OnPressAntUpdateIncrease() {
  const bool affordable = Coins() >= PriceAntUpdate();
  const bool counter_ok = AntUpdateCount110() <= kMaxPurchases;
  const bool value_ok = AntUpdateCount() <= maxAntUpdateCount;
  if (affordable && counter_ok && value_ok) {
    PayCoins(PriceAntUpdate());
    // Whole cubes only: a 1.9 step carries one more.
    AntUpdateCount(AntUpdateCount() + static_cast<int>(currentAntUpdateIncreaseValue));
    PriceAntUpdate(PriceAntUpdate() + currentAntUpdatePriceIncreaseValue);
    ShowShopPriceTexts();
    keys::AntWeightCount.set(AntWeightCount() + 1);
    SetLevelText(WeightBtn, platform::int_text(AntWeightCount()));
    keys::AntUpdateCount110.set(AntUpdateCount110() + 1);
    platform::log_info("AntUpdateCount - " + platform::int_text(AntUpdateCount()));
  }
  UpdatePowerSettings();
}

void PowerSettings::OnPressAntSpeedIncrease() {
  const bool affordable = Coins() >= PriceSpeed();
  const bool counter_ok = AntDigSpeedCount110() <= kMaxPurchases;
  const bool value_ok = AntDigSpeedCount() <= static_cast<float>(maxAntDigSpeedCount);
  if (affordable && counter_ok && value_ok) {
    PayCoins(PriceSpeed());
    AntDigSpeedCount(AntDigSpeedCount() + currentAntDigSpeedIncreaseValue);
    PriceSpeed(PriceSpeed() + static_cast<float>(currentAntSpeedPriceIncreaseValue));
    ShowShopPriceTexts();
    keys::AntSpeedCount.set(AntSpeedCount() + 1);
    SetLevelText(SpeedBtn, platform::int_text(AntSpeedCount()));
    keys::AntDigSpeedCount110.set(AntDigSpeedCount110() + 1);
    UpdateDrillPowerSettings();
    if (LevelManager* levels = LevelManager::Instance.get()) levels->UpdateDrillSettings();
  }
  UpdatePowerSettings();
}

void PowerSettings::OnPressAntDamageIncrease() {
  const bool affordable = Coins() >= PriceDamage();
  const bool counter_ok = AntDamageCount110() <= kMaxPurchases;
  const bool value_ok = AntDamageCount() <= static_cast<float>(maxAntDamageCount);
  if (affordable && counter_ok && value_ok) {
    PayCoins(PriceDamage());
    AntDamageCount(AntDamageCount() + static_cast<float>(currentAntDamageIncreaseValue));
    PriceDamage(PriceDamage() + static_cast<float>(currentAntDamagePriceIncreaseValue));
    ShowShopPriceTexts();
    keys::AntDamageCount110.set(AntDamageCount110() + 1);
    platform::log_info("upgrade Power");
  }
  UpdatePowerSettings();
}

void PowerSettings::OnPressBattleAndHealth() {
  const bool affordable = Coins() >= PriceHealth();
  const bool counter_ok = AntHealthCount110() <= kMaxPurchases;
  const bool value_ok = AntHealthCount() < static_cast<float>(maxAntHealthCount);
  if (affordable && counter_ok && value_ok) {
    PayCoins(PriceHealth());
    BattleAntHealth(BattleAntHealth() + currentAntHealthIncreaseValue);
    PlaySoldierUpgradeEffects();
    PriceHealth(PriceHealth() + static_cast<float>(currentAntHealthPriceIncreaseValue));
    ShowShopPriceTexts();
    AntHealthCount(AntHealthCount() + 1);
    SetLevelText(BattleAntHealthBtn, platform::float_text(AntHealthCount()));
    keys::AntHealthCount110.set(AntHealthCount110() + 1);
  }
  UpdatePowerSettings();
}

void PowerSettings::OnPressBattleAndPower() {
  const bool affordable = Coins() >= PricePower();
  const bool counter_ok = AntPowerCount110() <= kMaxPurchases;
  const bool value_ok = AntPowerCount() < static_cast<float>(maxAntPowerCount);
  if (affordable && counter_ok && value_ok) {
    PayCoins(PricePower());
    BattleAntPower(BattleAntPower() + currentAntPowerIncreaseValue);
    PlaySoldierUpgradeEffects();
    PricePower(PricePower() + static_cast<float>(currentAntPowerPriceIncreaseValue));
    ShowShopPriceTexts();
    AntPowerCount(AntPowerCount() + 1);
    SetLevelText(BattleAntPowerBtn, platform::float_text(AntPowerCount()));
    keys::AntPowerCount110.set(AntPowerCount110() + 1);
  }
  UpdatePowerSettings();
}

void PowerSettings::OnPressQueenAntUpgrade() {
  const bool affordable = PriceQueenPower() <= static_cast<float>(Gems());
  const bool counter_ok = QueenPowerCount110() <= kMaxPurchases;
  const bool value_ok = QueenPowerCount() < static_cast<float>(maxQueenPowerCount);
  if (affordable && counter_ok && value_ok) {
    Gems(Gems() - static_cast<int>(std::trunc(PriceQueenPower())));
    UpgradeQueen();
    PriceQueenPower(PriceQueenPower() + static_cast<float>(currentQueenPowerPriceIncreaseValue));
    ShowShopPriceTexts();
    QueenPowerCount(QueenPowerCount() + 1);
    PlayItemUpgradeHaptic();
    keys::QueenPowerCount110.set(QueenPowerCount110() + 1);
  }
  UpdatePowerSettings();
}

void PowerSettings::OnPressAiAntRecruiter() {
  // The price and the count live on the pad; without one there is nothing to buy.
  // AiUpgrade is only declared here, so the pad is looked up by its slot.
  AiUpgrade* pad = CurrentRecruit.get();
  if (Coins() < PriceAiRecruite || !pad) return;
  PayCoins(PriceAiRecruite);
  pad->CurrentAiPrice(pad->CurrentAiPrice() + pad->AiInitPrice);
  PriceAiRecruite = static_cast<float>(pad->CurrentAiPrice());
  pad->AiCount(pad->AiCount() + 1);
  ShowShopPriceTexts();
  SetLevelText(AiRecruitBtn, platform::int_text(pad->AiCount()));
  platform::log_info("add Ai");
  SetVisibility();
}

}  // namespace burrow
