#pragma once
// The player's upgrades: trail length, cubes per ant, dig speed, rock damage, the battle ants'
// health and power, and the queen's tier. Values, prices, purchase counters and display levels
// live in the progress store; the step of the next purchase comes from the step tables, indexed
// by the purchase counter. Also the speed-to-gap tables of the trail and the drills in the
// leader's hands.

#include <string>
#include <vector>

#include "economy/power_steps.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace platform {
class UiImage;
}

namespace burrow {

class AiUpgrade;

// The upgrades the player shop sells.
enum class Upgrade : int {
  Recruite,   // trail length
  AntUpdate,  // cubes per ant
  Speed,      // dig speed
  Damage,     // rock damage
  Health,     // the soldiers' health
  Power,      // the soldiers' power
  Queen,      // the queen's tier, paid in gems
};
inline constexpr int kUpgradeCount = 7;

class PowerSettings : public platform::Behaviour {
 public:
  static inline platform::Ref<PowerSettings> Instance;

  // Purchases stop once a counter passes this; the marker calls the upgrade maxed at it.
  static constexpr int kMaxPurchases = 10;
  static constexpr float kDrillPopScale = 1.2f;  // drills pop to this times their size
  static constexpr float kDrillPopTime = 0.2f;   // [s] back to their size

  std::vector<PowerUpdateClass> AntDamage;       // damage step table
  std::vector<PowerUpdateFloatClass> AntUpdate;  // carry (cubes per ant) step table
  std::vector<PowerUpdateClass> AntRecruite;     // recruit (trail length) step table
  std::vector<PowerUpdateClass2> AntSpeed;       // dig-speed step table
  std::vector<PowerUpdateClass> AntHealth;       // battle-ant health step table
  std::vector<PowerUpdateClass> AntPower;        // battle-ant power step table
  std::vector<PowerUpdateClass> QueenPower;      // queen step table
  std::vector<DrillObjectClass> DrillObjects;    // one row per dig level 0..11

  // The step of the next purchase, recomputed from the tables; scene values until a row passes.
  float currentAntUpdatePriceIncreaseValue = 0;
  float currentAntUpdateIncreaseValue = 0;
  int currentAntRecruitePriceIncreaseValue = 0;
  int currentAntRecruiteIncreaseValue = 0;
  int currentAntDamagePriceIncreaseValue = 0;
  int currentAntDamageIncreaseValue = 0;
  int currentAntHealthPriceIncreaseValue = 0;
  int currentAntHealthIncreaseValue = 0;
  int currentAntPowerPriceIncreaseValue = 0;
  int currentAntPowerIncreaseValue = 0;
  int currentQueenPowerPriceIncreaseValue = 0;
  int currentQueenPowerIncreaseValue = 0;
  float currentAntRegularSpeedIncreaseValue = 0;  // loaded, applied by no upgrade
  int currentAntSpeedPriceIncreaseValue = 0;
  float currentAntDigSpeedIncreaseValue = 0;

  float startingPriceAntUpdate = 0;  // [coins] first carry price
  float startingPriceRecruite = 0;   // [coins] first recruit price
  float startingPriceDamage = 0;     // [coins] first damage price
  float startingPriceSpeed = 0;      // [coins] first dig-speed price
  int startingBattleAntHealth = 0;   // first soldier health
  float startingPriceHealth = 0;     // [coins] first health price
  int startingBattleAntPower = 0;    // first soldier power
  float startingPricePower = 0;      // [coins] first power price
  float startingPriceQueenPower = 0; // [gems] first queen price

  platform::Ref<platform::UiImage> StoreRecruiteFill;      // not driven here
  platform::Ref<platform::UiImage> StoreDamageFill;        // not driven here
  platform::Ref<platform::UiImage> StoreUpdateFill;        // not driven here
  platform::Ref<platform::UiImage> StoreRegularSpeedFill;  // not driven here
  std::vector<SpeedGapClass> TerrainSpeedData;  // trail gaps while digging
  std::vector<SpeedGapClass> ShopSpeedData;     // trail gaps while the camera shows a shop
  float cSpeed = 0;                             // last speed asked for a gap
  float PriceAiRecruite = 0;                    // [coins] shown on the worker-recruit button
  bool isDrillrotateOn = false;                 // drills spin while digging

  int startingAntRecruiteCount = 0;    // first trail length
  int startingAntUpdateCount = 0;      // first cubes per ant
  float startingAntDigSpeedCount = 0;  // first dig speed
  float startingAntDamageCount = 0;    // first rock damage
  float startingAntHealthCount = 0;    // first health level
  float startingAntPowerCount = 0;     // first power level
  float startingQueenPowerCount = 0;   // first queen level
  int maxAntRecruiteCount = 30;        // cap of the trail length
  int maxAntUpdateCount = 3;           // cap of cubes per ant
  int maxAntDigSpeedCount = 3;         // cap of the dig speed
  int maxAntDamageCount = 3;           // cap of the rock damage
  int maxAntHealthCount = 3;           // cap of the health level
  int maxAntPowerCount = 3;            // cap of the power level
  int maxQueenPowerCount = 3;          // cap of the queen level

  // Per upgrade: the first is shown while it can be bought, the second once it is maxed.
  platform::Ref<platform::Object> maxAntRecruiteMaxCountTxtGO;
  platform::Ref<platform::Object> maxAntRecruiteCountTxtGO;
  platform::Ref<platform::Object> maxAntUpdateMaxCountTxtGO;
  platform::Ref<platform::Object> maxAntUpdateCountTxtGO;
  platform::Ref<platform::Object> maxAntSpeedMaxCountTxtGO;
  platform::Ref<platform::Object> maxAntSpeedCountTxtGO;
  platform::Ref<platform::Object> maxAntHealthCountTxtGO;
  platform::Ref<platform::Object> maxAntHealthTxtGO;
  platform::Ref<platform::Object> maxAntPowerCountTxtGO;
  platform::Ref<platform::Object> maxAntPowerTxtGO;
  platform::Ref<platform::Object> maxQueenPowerCountTxtGO;
  platform::Ref<platform::Object> maxQueenPowerTxtGO;

  std::string Enable;             // sprite; not used
  std::string Disable;            // sprite; not used
  platform::Color EnableColor;    // not used
  platform::Color DisableColor;   // not used

  PowerButtonUi RecruitBtn;
  PowerButtonUi WeightBtn;
  PowerButtonUi SpeedBtn;
  PowerButtonUi AiRecruitBtn;
  PowerButtonUi BattleAntHealthBtn;
  PowerButtonUi BattleAntPowerBtn;
  PowerButtonUi QueenAntPowerBtn;
  platform::Ref<AiUpgrade> CurrentRecruit;  // the worker pad the player last stood in

  // --- persistent values (read on every access, written at once) ----------------------------
  // Every upgrade keeps a value, the price of its next step and a purchase counter; the queen's
  // price is in gems. A value that is a whole number (trail length, cubes per ant) is stored so.
  [[nodiscard]] float Value(Upgrade u) const;
  void SetValue(Upgrade u, float value) const;
  [[nodiscard]] float Price(Upgrade u) const;
  void SetPrice(Upgrade u, float value) const;
  // Purchases made; AntDigSpeedCount110 is also the dig level.
  [[nodiscard]] static int Bought(Upgrade u);

  // The same, under the names the rest of the game reads.
  [[nodiscard]] int AntRecruiteCount() const { return static_cast<int>(Value(Upgrade::Recruite)); }
  [[nodiscard]] int AntUpdateCount() const { return static_cast<int>(Value(Upgrade::AntUpdate)); }
  [[nodiscard]] float AntDigSpeedCount() const { return Value(Upgrade::Speed); }
  [[nodiscard]] float AntDamageCount() const { return Value(Upgrade::Damage); }
  [[nodiscard]] float AntHealthCount() const { return Value(Upgrade::Health); }
  [[nodiscard]] float AntPowerCount() const { return Value(Upgrade::Power); }
  [[nodiscard]] float QueenPowerCount() const { return Value(Upgrade::Queen); }
  [[nodiscard]] float PriceRecruite() const { return Price(Upgrade::Recruite); }
  [[nodiscard]] float PriceAntUpdate() const { return Price(Upgrade::AntUpdate); }
  [[nodiscard]] float PriceSpeed() const { return Price(Upgrade::Speed); }
  [[nodiscard]] float PriceDamage() const { return Price(Upgrade::Damage); }
  [[nodiscard]] float PriceHealth() const { return Price(Upgrade::Health); }
  [[nodiscard]] float PricePower() const { return Price(Upgrade::Power); }
  [[nodiscard]] float PriceQueenPower() const { return Price(Upgrade::Queen); }  // [gems]
  [[nodiscard]] static int AntRecruiteCount110() { return Bought(Upgrade::Recruite); }
  [[nodiscard]] static int AntUpdateCount110() { return Bought(Upgrade::AntUpdate); }
  [[nodiscard]] static int AntDigSpeedCount110() { return Bought(Upgrade::Speed); }
  [[nodiscard]] static int AntDamageCount110() { return Bought(Upgrade::Damage); }
  [[nodiscard]] static int AntHealthCount110() { return Bought(Upgrade::Health); }
  [[nodiscard]] static int AntPowerCount110() { return Bought(Upgrade::Power); }
  [[nodiscard]] static int QueenPowerCount110() { return Bought(Upgrade::Queen); }
  // The soldiers' health and power: the health and power upgrades add their steps here, while
  // their own values count the levels bought.
  [[nodiscard]] int BattleAntHealth() const;
  [[nodiscard]] int BattleAntPower() const;
  // Levels shown on the recruit, speed and carry buttons.
  [[nodiscard]] static int AntRecruiterCount();
  [[nodiscard]] static int AntSpeedCount();
  [[nodiscard]] static int AntWeightCount();

  // --- operations ----------------------------------------------------------------------------
  // Markers, step increments, the coin header and the buttons; after every purchase attempt.
  void UpdatePowerSettings();
  // Shows the drills of the current dig level and character, with a short pop.
  void UpdateDrillPowerSettings();
  // The trail gap for a speed: the first row whose afterSpeed is below it, else 0.
  int UpdateCurrentGapValues(float speed);
  // The seven buttons' affordability and display levels.
  void SetVisibility();
  void TurnOnBlink();
  void TurnOffBlink();

  // One more step of `u` may be bought, money aside.
  [[nodiscard]] bool Offered(Upgrade u) const;
  // ... and the wallet affords it.
  [[nodiscard]] bool CanBuy(Upgrade u) const;
  // Buys one step of `u` when it is affordable and not maxed, then refreshes the shop.
  void Buy(Upgrade u);

  // Shop buttons: each buys one step when affordable and not maxed.
  void OnPressAntRecruiterIncrease() { Buy(Upgrade::Recruite); }
  void OnPressAntUpdateIncrease() { Buy(Upgrade::AntUpdate); }
  void OnPressAntSpeedIncrease() { Buy(Upgrade::Speed); }
  void OnPressAntDamageIncrease() { Buy(Upgrade::Damage); }
  void OnPressBattleAndHealth() { Buy(Upgrade::Health); }
  void OnPressBattleAndPower() { Buy(Upgrade::Power); }
  void OnPressQueenAntUpgrade() { Buy(Upgrade::Queen); }
  void OnPressAiAntRecruiter();

  // "Buy \n $" and the price in shortest float form: the shop's coin price label.
  [[nodiscard]] static std::string BuyText(float price);

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  // The drills of (dig level, character); null where the scene lacks them.
  [[nodiscard]] platform::Object* LeftDrill() const;
  [[nodiscard]] platform::Object* RightDrill() const;
  void SetBlink(bool on);
  // The price leaves the wallet truncated to a whole number: a price of 99.9 costs 99.
  void Pay(Upgrade u);
  [[nodiscard]] bool Affordable(Upgrade u) const;
  // What one purchase changes besides the value, the price and the counter.
  void AfterPurchase(Upgrade u);
  void RefreshMaxMarkers();
  void RefreshStepIncrements();
  void RefreshLevelText(Upgrade u);

  static void ShowShopPriceTexts();  // UiManager's shop price texts
  static void UpdateStackUIFill();   // UiManager's carried-stack gauge
  static void PlayItemUpgradeHaptic();
  void PlaySoldierUpgradeEffects() const;
  void UpgradeQueen() const;
  // One more follower ant walks to the trail's end; runs on this object.
  void GrowSnakeShop();
  [[nodiscard]] static bool isDigging();
};

}  // namespace burrow
