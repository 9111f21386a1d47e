/*
 * Runs the player's upgrade shop from one table, whose rows name each upgrade's stored value,
 * price, purchase count, limits and button. Buy pays, applies the step, raises the price and the
 * count, runs the upgrade's own follow-up and ends in UpdatePowerSettings. That refresh redraws
 * the shop and also picks the step sizes the next purchase will use, so start() runs it once up
 * front. The purchase count of the speed upgrade selects the drills that are shown and spun as
 * well. The AI recruiter is bought on a separate path, with its price and count kept on a pad.
 */
#include "economy/power_settings.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include "colony/queen_controller.hpp"
#include "colony/soldier_ant.hpp"
#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "economy/ai_upgrade.hpp"
#include "economy/upgrade_table.hpp"
#include "core/score_manager.hpp"
#include "levels/level_manager.hpp"
#include "platform/audio/sound.hpp"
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

// Without a camera animator the answer is no, which makes UpdateCurrentGapValues use the terrain
// table.
bool CameraOnShop() {
  const CameraAnimator* cam = CameraAnimator::Instance.get();
  return cam && cam->isCamOnShop;
}

// Coins leave the wallet truncated to a whole number: a price of 99.9 costs 99.
void PayCoins(float price) {
  WalletCoins(WalletCoins() - std::trunc(price));
  // Read back from the wallet after the payment, so the header shows what is left and not the old
  // balance.
  if (ScoreManager* s = ScoreManager::Instance.get()) s->DisplayCoinHeader = WalletCoins();
}

void SetShown(const platform::Ref<platform::Object>& marker, bool shown) {
  if (platform::Object* o = marker.get()) o->set_active(shown);
}

void SetLevelText(const PowerButtonUi& button, const std::string& level) {
  if (platform::UiText* t = button.Lvl.get()) t->text = "Level " + level;
}

// Each part of a button is optional and skipped when its reference is empty. Only the price is
// judged here; the purchase limit is tested in Offered.
void SetAffordable(const PowerButtonUi& button, bool affordable) {
  const float alpha = affordable ? 1.0f : 0.5f;
  if (platform::UiButton* b = button.Btn.get()) b->interactable = affordable;
  if (platform::UiImage* i = button.icon.get()) i->color = platform::Color{1, 1, 1, alpha};
  if (platform::UiText* t = button.Lvl.get()) t->color = platform::Color{0, 0, 0, alpha};
  if (platform::UiText* t = button.Title.get()) t->color = platform::Color{0, 0, 0, alpha};
  SetShown(button.Arrow, affordable);
}

}  // namespace

// --- the upgrade table -------------------------------------------------------------------------

namespace {

using P = PowerSettings;

// The player's shop adds to the shared description what its buttons show and what a level of
// health, power or the queen's tier changes.
struct PlayerUpgrade {
  UpgradeDef<P> def{};
  const StoreKey<int>* display = nullptr;  // the level shown on its button; null shows the value
  NumberKey effect{};                      // where the step goes when the value counts levels
  // Gives the effect's value for a save that holds none yet. A row with an effect key must set it,
  // because Buy calls it without a null check.
  float (*startEffect)(const P&) = nullptr;
  bool gems = false;                       // paid in gems, not coins
  PowerButtonUi P::*button = nullptr;      // null: no button
};

// A row's position is its Upgrade number, because Def indexes with the cast enum: adding or moving
// a row means keeping the enum in the same order. The flag beside a value key marks a whole-number
// value, for which Buy truncates the step. Damage has no button, so the button and level text
// refreshes pass it by.
const std::array<PlayerUpgrade, kUpgradeCount> kUpgrades = {{
    {.def = {.value = {keys::AntRecruiteCount.key, true},
             .price = keys::PriceRecruite.key,
             .bought = keys::AntRecruiteCount110,
             .startValue = [](const P& p) { return AsFloat(p.startingAntRecruiteCount); },
             .startPrice = [](const P& p) { return p.startingPriceRecruite; },
             .cap = &P::maxAntRecruiteCount,
             .buyable = &P::maxAntRecruiteMaxCountTxtGO,
             .maxed = &P::maxAntRecruiteCountTxtGO,
             .priceStep = [](const P& p) { return AsFloat(p.currentAntRecruitePriceIncreaseValue); },
             .valueStep = [](const P& p) { return AsFloat(p.currentAntRecruiteIncreaseValue); }},
     .display = &keys::AntRecruiterCount,
     .button = &P::RecruitBtn},
    {.def = {.value = {keys::AntUpdateCount.key, true},
             .price = keys::PriceAntUpdate.key,
             .bought = keys::AntUpdateCount110,
             .startValue = [](const P& p) { return AsFloat(p.startingAntUpdateCount); },
             .startPrice = [](const P& p) { return p.startingPriceAntUpdate; },
             .cap = &P::maxAntUpdateCount,
             .buyable = &P::maxAntUpdateMaxCountTxtGO,
             .maxed = &P::maxAntUpdateCountTxtGO,
             .priceStep = [](const P& p) { return p.currentAntUpdatePriceIncreaseValue; },
             .valueStep = [](const P& p) { return p.currentAntUpdateIncreaseValue; }},
     .display = &keys::AntWeightCount,
     .button = &P::WeightBtn},
    {.def = {.value = {keys::AntDigSpeedCount.key, false},
             .price = keys::PriceSpeed.key,
             .bought = keys::AntDigSpeedCount110,
             .startValue = [](const P& p) { return p.startingAntDigSpeedCount; },
             .startPrice = [](const P& p) { return p.startingPriceSpeed; },
             .cap = &P::maxAntDigSpeedCount,
             .buyable = &P::maxAntSpeedMaxCountTxtGO,
             .maxed = &P::maxAntSpeedCountTxtGO,
             .priceStep = [](const P& p) { return AsFloat(p.currentAntSpeedPriceIncreaseValue); },
             .valueStep = [](const P& p) { return p.currentAntDigSpeedIncreaseValue; }},
     .display = &keys::AntSpeedCount,
     .button = &P::SpeedBtn},
    {.def = {.value = {keys::AntDamageCount.key, false},
             .price = keys::PriceDamage.key,
             .bought = keys::AntDamageCount110,
             .startValue = [](const P& p) { return p.startingAntDamageCount; },
             .startPrice = [](const P& p) { return p.startingPriceDamage; },
             .cap = &P::maxAntDamageCount,
             .priceStep = [](const P& p) { return AsFloat(p.currentAntDamagePriceIncreaseValue); },
             .valueStep = [](const P& p) { return AsFloat(p.currentAntDamageIncreaseValue); }}},
    {.def = {.value = {keys::AntHealthCount.key, false},
             .price = keys::PriceHealth.key,
             .bought = keys::AntHealthCount110,
             .startValue = [](const P& p) { return p.startingAntHealthCount; },
             .startPrice = [](const P& p) { return p.startingPriceHealth; },
             .cap = &P::maxAntHealthCount,
             .capInclusive = false,
             .buyable = &P::maxAntHealthCountTxtGO,
             .maxed = &P::maxAntHealthTxtGO,
             .priceStep = [](const P& p) { return AsFloat(p.currentAntHealthPriceIncreaseValue); },
             .valueStep = [](const P& p) { return AsFloat(p.currentAntHealthIncreaseValue); }},
     .effect = {keys::BattleAntHealth.key, true},
     .startEffect = [](const P& p) { return AsFloat(p.startingBattleAntHealth); },
     .button = &P::BattleAntHealthBtn},
    {.def = {.value = {keys::AntPowerCount.key, false},
             .price = keys::PricePower.key,
             .bought = keys::AntPowerCount110,
             .startValue = [](const P& p) { return p.startingAntPowerCount; },
             .startPrice = [](const P& p) { return p.startingPricePower; },
             .cap = &P::maxAntPowerCount,
             .capInclusive = false,
             .buyable = &P::maxAntPowerCountTxtGO,
             .maxed = &P::maxAntPowerTxtGO,
             .priceStep = [](const P& p) { return AsFloat(p.currentAntPowerPriceIncreaseValue); },
             .valueStep = [](const P& p) { return AsFloat(p.currentAntPowerIncreaseValue); }},
     .effect = {keys::BattleAntPower.key, true},
     .startEffect = [](const P& p) { return AsFloat(p.startingBattleAntPower); },
     .button = &P::BattleAntPowerBtn},
    // The queen's level counts her tiers; her step goes to the queen herself.
    {.def = {.value = {keys::QueenPowerCount.key, false},
             .price = keys::QueenPower.key,
             .bought = keys::QueenPowerCount110,
             .startValue = [](const P& p) { return p.startingQueenPowerCount; },
             .startPrice = [](const P& p) { return p.startingPriceQueenPower; },
             .cap = &P::maxQueenPowerCount,
             .capInclusive = false,
             .buyable = &P::maxQueenPowerCountTxtGO,
             .maxed = &P::maxQueenPowerTxtGO,
             .priceStep = [](const P& p) { return AsFloat(p.currentQueenPowerPriceIncreaseValue); },
             .valueStep = [](const P&) { return 0.0f; }},
     .gems = true,
     .button = &P::QueenAntPowerBtn},
}};

// There is no range check, so the argument must be a real upgrade and not a count or an end
// marker.
const PlayerUpgrade& Def(Upgrade u) { return kUpgrades[static_cast<std::size_t>(u)]; }

// The value counts levels bought (one per purchase) and the step goes elsewhere.
bool CountsLevels(Upgrade u) {
  return u == Upgrade::Health || u == Upgrade::Power || u == Upgrade::Queen;
}

}  // namespace

// Reads pass this component along because the starting values and starting prices are its scene
// fields. Writes go to the stored key alone and need nothing from it.
float PowerSettings::Value(Upgrade u) const { return Def(u).def.Value(*this); }
void PowerSettings::SetValue(Upgrade u, float v) const { Def(u).def.SetValue(v); }
float PowerSettings::Price(Upgrade u) const { return Def(u).def.Price(*this); }
void PowerSettings::SetPrice(Upgrade u, float v) const { Def(u).def.SetPrice(v); }
int PowerSettings::Bought(Upgrade u) { return Def(u).def.Bought(); }

// Passes the same starting value that the table's startEffect gives to Buy, so the first purchase
// builds on the number read here. The two must change together.
int PowerSettings::BattleAntHealth() const {
  return keys::BattleAntHealth(startingBattleAntHealth).get();
}
int PowerSettings::BattleAntPower() const { return keys::BattleAntPower(startingBattleAntPower).get(); }
int PowerSettings::AntRecruiterCount() { return keys::AntRecruiterCount.get(); }
int PowerSettings::AntSpeedCount() { return keys::AntSpeedCount.get(); }
int PowerSettings::AntWeightCount() { return keys::AntWeightCount.get(); }

std::string PowerSettings::BuyText(float price) { return "Buy \n $" + platform::float_text(price); }

// --- lifecycle -------------------------------------------------------------------------------

void PowerSettings::awake() { platform::claim_instance(Instance, *this); }

void PowerSettings::start() {
  const LevelManager* levels = LevelManager::Instance.get();
  // Without a level manager the saved index is used. The number serves only the log line below.
  const int level = levels ? levels->CurrentLevelIndex() : keys::CurrentLevelIndex.get();
  platform::log_info("LevelManager.Instance.CurrentLevelIndex : " + platform::int_text(level));
  UpdatePowerSettings();
  UpdateDrillPowerSettings();
}

// Spins the drills in hand while the leader digs and the rotation flag is on. The number of speed
// purchases serves as the row index, and a count beyond the table simply stops the spin.
void PowerSettings::update() {
  if (!isDrillrotateOn || !isDigging()) return;
  const int level = AntDigSpeedCount110();
  if (level < 0 || static_cast<std::size_t>(level) >= DrillObjects.size()) return;
  const auto& spins = DrillObjects[static_cast<std::size_t>(level)].DrillRotate;
  // The spin of row L is its L-th entry: rows carry one entry per level up to their own.
  if (static_cast<std::size_t>(level) >= spins.size()) return;
  // At level 2 this reads DrillObjects[2].DrillRotate[2], so row 2 needs at least three entries
  // before its drills turn.
  const platform::Vec3 spin = spins[static_cast<std::size_t>(level)];
  if (platform::Object* l = LeftDrill()) l->rotate(spin);
  if (platform::Object* r = RightDrill()) r->rotate(spin);
}

// --- refresh ---------------------------------------------------------------------------------

void PowerSettings::UpdatePowerSettings() {
  ShowShopPriceTexts();
  RefreshMaxMarkers();

  const int damage_bought = AntDamageCount110();
  if (platform::log_writes()) {
    platform::log_info("AntDamageCount110  : " + platform::int_text(damage_bought));
    platform::log_info("maxAntDamageCount  : " + platform::int_text(maxAntDamageCount));
  }
  // A scene with no damage cap would divide by zero; the line then reads 0.
  const float quotient = maxAntDamageCount != 0 ? static_cast<float>(damage_bought) /
                                                      static_cast<float>(maxAntDamageCount)
                                                : 0.0f;
  // The quotient goes nowhere but into this line: 3 bought of a cap of 12 reads 0.25.
  if (platform::log_writes()) platform::log_info("final  : " + platform::float_text(quotient));

  // Steps depend on the purchase counts, so this has to run after a purchase has raised them. The
  // next Buy reads the fields it fills.
  RefreshStepIncrements();

  UpdateStackUIFill();
  if (UiManager* ui = UiManager::Instance.get()) ui->UpdateCointxtHeader(WalletCoins());
  if (Indicator* indicator = Indicator::Instance.get()) indicator->UpdateArrowstatus();
  SetVisibility();
}

void PowerSettings::RefreshMaxMarkers() {
  // Offered hands the same kMaxPurchases to Open, so the markers and the purchase itself are held
  // to one limit.
  for (const PlayerUpgrade& u : kUpgrades) u.def.ShowMarkers(*this, kMaxPurchases);
}

// Each callback overwrites the current step fields, so the last row handed over is the one in
// force. If no row is handed over, the fields keep the values they had.
void PowerSettings::RefreshStepIncrements() {
  ApplyPassedSteps(AntUpdate, AntUpdateCount110(), [this](const PowerUpdateFloatClass& row) {
    currentAntUpdatePriceIncreaseValue = row.priceIncreseby;
    currentAntUpdateIncreaseValue = row.powerIncreseBy;
  });
  ApplyPassedSteps(AntRecruite, AntRecruiteCount110(), [this](const PowerUpdateClass& row) {
    currentAntRecruitePriceIncreaseValue = row.priceIncreseby;
    currentAntRecruiteIncreaseValue = row.powerIncreseBy;
  });
  // A speed row carries two value steps. Buy adds the dig step to the stored value; the regular
  // step is only put in its field here.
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
  // Buy uses only the price step of these two, since the queen's row in the table returns 0 as its
  // value step.
  ApplyPassedSteps(QueenPower, QueenPowerCount110(), [this](const PowerUpdateClass& row) {
    currentQueenPowerPriceIncreaseValue = row.priceIncreseby;
    currentQueenPowerIncreaseValue = row.powerIncreseBy;
  });
}

// The whole price must be in the wallet, fraction included, although PayCoins drops the fraction:
// 99.5 coins do not buy a price of 99.9, and 99.9 coins do, for 99. A payment that passes this
// test therefore cannot take a wallet below zero while prices are not negative. An exact match is
// enough.
bool PowerSettings::Affordable(Upgrade u) const {
  // Gems are whole; the comparison is the price against the count.
  return Def(u).gems ? Price(u) <= static_cast<float>(WalletGems()) : WalletCoins() >= Price(u);
}

void PowerSettings::RefreshLevelText(Upgrade u) {
  const PlayerUpgrade& d = Def(u);
  // The queen has a button but gets no level text from here, and an upgrade without a button has
  // nowhere to write one.
  if (!d.button || u == Upgrade::Queen) return;
  // Recruite, AntUpdate and Speed show a separate count that goes up by one per purchase, because
  // their value moves by the step size. Health and Power show the value itself, which already
  // counts levels.
  const std::string level =
      d.display ? platform::int_text(d.display->get()) : platform::float_text(Value(u));
  SetLevelText(this->*d.button, level);
}

void PowerSettings::SetVisibility() {
  for (int i = 0; i < kUpgradeCount; ++i) {
    const auto u = static_cast<Upgrade>(i);
    if (const PlayerUpgrade& d = Def(u); d.button) SetAffordable(this->*d.button, Affordable(u));
  }
  // The AI recruiter has no row in the table, so its button is judged by the cached price that
  // OnPressAiAntRecruiter keeps up to date.
  SetAffordable(AiRecruitBtn, WalletCoins() >= PriceAiRecruite);
  for (int i = 0; i < kUpgradeCount; ++i) RefreshLevelText(static_cast<Upgrade>(i));
}

// Returns the gap of the first row whose threshold lies strictly below the speed, so the tables
// must list the highest thresholds first. With thresholds 10, 5 and 0, a speed of 7 takes the row
// of 5, while a speed of exactly 5 falls through to the row of 0. If no row matches, the gap is 0.
// The speed is stored in cSpeed either way.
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
  // The list may hold references whose soldier no longer exists; those are skipped.
  for (const auto& soldier : gm->solAnt)
    if (SoldierAnt* s = soldier.get()) s->PlayUpgradeEffect();
}

// One cube less per egg and one tier up; the save moves tier and need together, and the counter
// over the queen shows the new need at once.
void PowerSettings::UpgradeQueen() const {
  QueenController::CubeNeedCount(QueenController::CubeNeedCount() - 1);
  if (PlayerController3D* leader = PlayerController3D::Instance.get()) leader->SetQueenCounterText();
  // The queen object is optional. Without one the stored need and tier still change, and only the
  // effect and SetQueen are left out. SetQueen comes last, once the new tier is stored.
  QueenController* queen = QueenController::Instance.get();
  if (queen) queen->PlayUpgradeEffect();
  QueenController::Tier(QueenController::Tier() + 1);
  if (queen) queen->SetQueen();
}

void PowerSettings::GrowSnakeShop() {
  PlayerController3D* leader = PlayerController3D::Instance.get();
  if (!leader) return;
  // The growth is started as a sequence, and the counter call below follows without waiting for it
  // to end.
  start_sequence(leader->GrowSnakeShop(1));
  leader->RecruiteCounterGrowSnakeShop();
}

// Without a leader the answer is no, so update() leaves the drills still.
bool PowerSettings::isDigging() {
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  return leader && leader->isDigging;
}

// Looks the drill up by two indices, the number of speed purchases for the row and the current
// character for the entry: level 2 and character 1 give DrillObjects[2].LeftHandObjectData[1].
// Null means an index outside the lists or an empty reference, so each caller has to test the
// result.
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

// Uses the same two indices on the right-hand list. The lists can differ in length, so one hand
// may be found while the other is null.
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

// Shows the drills that fit the current level and character and lets them pop. All drills of all
// rows are hidden first, because nothing remembers which pair was shown before; without this the
// drills of the last level or character would stay visible.
void PowerSettings::UpdateDrillPowerSettings() {
  for (const DrillObjectClass& row : DrillObjects) {
    for (const auto& drill : row.LeftHandObjectData) SetShown(drill, false);
    for (const auto& drill : row.RightHandObjectData) SetShown(drill, false);
  }
  platform::Object* left = LeftDrill();
  platform::Object* right = RightDrill();
  // Both hands must be filled in even for a character that shows only the right one, since the
  // left drill supplies the rest size. If either is missing, all drills stay hidden.
  if (!left || !right) {
    platform::log_error("PowerSettings: no drills for dig level " +
                        platform::int_text(AntDigSpeedCount110()) + " and character " +
                        platform::int_text(CharacterChangeScript::Current()) + "; add them to DrillObjects");
    return;
  }
  // A pop still running would hand us its enlarged scale as the rest size; finish it first.
  platform::tween::kill_tweens(*left, true);
  platform::tween::kill_tweens(*right, true);
  // The left drill's scale becomes the rest size of both, so the pair in a row should be built at
  // the same scale.
  const platform::Vec3 rest = left->local_scale();
  // The jump to the enlarged size is immediate; the tweens at the end bring both back to rest over
  // kDrillPopTime.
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

bool PowerSettings::Offered(Upgrade u) const { return Def(u).def.Open(*this, kMaxPurchases); }

// The button's look follows the price alone, so the limit has to be tested again when it is
// pressed.
bool PowerSettings::CanBuy(Upgrade u) const { return Affordable(u) && Offered(u); }

// Takes the current price from the right wallet and must run before Buy raises that price. Gems
// are cut to a whole number as coins are, so a price of 4.7 costs 4. The gem path returns without
// the haptic, which Buy plays later for the queen.
void PowerSettings::Pay(Upgrade u) {
  if (Def(u).gems) {
    WalletGems(WalletGems() - static_cast<int>(std::trunc(Price(u))));
    return;
  }
  PayCoins(Price(u));
  PlayItemUpgradeHaptic();
}

// Makes one purchase, or none if the price or the limit forbids it. The step goes one of three
// ways: onto the value itself, onto a separate effect key for Health and Power, or to the queen.
// The price is paid before it is raised, and the counts are raised before the follow-up work that
// depends on them.
void PowerSettings::Buy(Upgrade u) {
  if (CanBuy(u)) {
    const PlayerUpgrade& d = Def(u);
    Pay(u);
    platform::play_sound("Purchase");
    if (!CountsLevels(u)) {
      // Whole-number values grow by whole steps: a 1.9 step carries one more.
      const float step = d.def.valueStep(*this);
      // From a value of 3, a step of 1.9 gives 4 when the value is whole and 4.9 when it is not.
      SetValue(u, Value(u) + (d.def.value.whole ? std::trunc(step) : step));
    } else if (!d.effect.key.empty()) {
      // The first purchase starts from the scene's value: with a start of 100 and a step of 20 it
      // stores 120, and the next one 140 if the step stays the same. The upgrade's own value is
      // left for the level count further down.
      d.effect.set(d.effect.get(d.startEffect(*this)) + d.def.valueStep(*this));
      PlaySoldierUpgradeEffects();
    } else {
      UpgradeQueen();
    }
    // A price of 100 with a price step of 50 charges 100 now and 150 next time. The step still
    // belongs to the old purchase count; a new one is picked in the refresh at the end.
    SetPrice(u, Price(u) + d.def.priceStep(*this));
    ShowShopPriceTexts();
    if (CountsLevels(u)) SetValue(u, Value(u) + 1);
    // Pay has already played this for upgrades bought with coins, so each purchase gives it once.
    if (u == Upgrade::Queen) PlayItemUpgradeHaptic();
    if (d.display) d.display->set(d.display->get() + 1);
    // The level text reads the display count or the value, so both must already be raised here.
    RefreshLevelText(u);
    // This has to come before AfterPurchase, where Speed picks its drills by the purchase count,
    // and before the refresh, which picks the next steps by it. Raised later, the shop would show
    // the old drill and keep the old steps.
    d.def.bought.set(Bought(u) + 1);
    AfterPurchase(u);
  }
  // Outside the test on purpose of order: a refused press also refreshes the prices, markers and
  // buttons.
  UpdatePowerSettings();
}

void PowerSettings::AfterPurchase(Upgrade u) {
  // Holds only what is left to do once the counts are up. Health, Power and the queen had their
  // effects in Buy already, so their cases are empty.
  switch (u) {
    case Upgrade::Recruite:
      if (platform::log_writes())
        platform::log_info("AntRecruiteCount - " + platform::int_text(AntRecruiteCount()));
      GrowSnakeShop();
      break;
    case Upgrade::AntUpdate:
      if (platform::log_writes())
        platform::log_info("AntUpdateCount - " + platform::int_text(AntUpdateCount()));
      break;
    case Upgrade::Speed:
      // The new purchase count selects another drill row, so the drills are swapped here first and
      // the level manager is told after that.
      UpdateDrillPowerSettings();
      if (LevelManager* levels = LevelManager::Instance.get()) levels->UpdateDrillSettings();
      break;
    case Upgrade::Damage:
      platform::log_info("upgrade Power");
      break;
    case Upgrade::Health:
    case Upgrade::Power:
    case Upgrade::Queen:
      break;
  }
}

void PowerSettings::OnPressAiAntRecruiter() {
  // The price and the count live on the pad; without one there is nothing to buy.
  // AiUpgrade is only declared here, so the pad is looked up by its slot.
  AiUpgrade* pad = CurrentRecruit.get();
  // A refused press returns at once, without the refresh that Buy performs.
  if (WalletCoins() < PriceAiRecruite || !pad) return;
  PayCoins(PriceAiRecruite);
  PlayItemUpgradeHaptic();
  platform::play_sound("Purchase");
  // The price grows by the same amount each time: with an AiInitPrice of 100, a price of 200
  // becomes 300 and then 400.
  pad->CurrentAiPrice(pad->CurrentAiPrice() + pad->AiInitPrice);
  // The cached price must follow the pad before the texts and the buttons are refreshed.
  // SetVisibility and the next press compare the wallet with this copy, not with the pad.
  PriceAiRecruite = static_cast<float>(pad->CurrentAiPrice());
  pad->AiCount(pad->AiCount() + 1);
  ShowShopPriceTexts();
  SetLevelText(AiRecruitBtn, platform::int_text(pad->AiCount()));
  platform::log_info("add Ai");
  // Coins are shared with the other upgrades, so this payment can dim their buttons too.
  SetVisibility();
}

}  // namespace burrow
