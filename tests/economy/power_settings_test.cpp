/*
 * Tests the upgrade shop without a scene file: a test fills a PowerSettings in code, calls its
 * press methods directly and reads the outcome from the wallet, the store, the button texts and
 * the log. Shop's constructor makes the wallet that purchases are paid from, and settings() runs
 * one frame so that start has applied the tables before a test looks. A table of six coin upgrades
 * lets one test body cover them all, with an emptied scene and a new store for each. Drills
 * extends Shop with the tool models and tweens of the dig levels. Prices and purchase counters
 * live in whichever store is current.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "economy/power_settings.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/sounds.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;

namespace {

using Press = void (PowerSettings::*)();

class Shop : public burrow_test::SceneTest {
 protected:
  // settings() makes no wallet of its own and wallet() dereferences ScoreManager::Instance, so one
  // has to be in the scene from the start.
  Shop() { scene().create_object("ScoreManager").add_component<ScoreManager>(); }

  // fresh_case may have left one of case_stores_ current. Those stores are destroyed right after
  // this body, so the fixture's own store is made current first; otherwise the current pointer
  // would dangle while the base class is torn down.
  ~Shop() override { platform::ProgressStore::set_current(&store()); }

  ScoreManager& wallet() { return *ScoreManager::Instance.get(); }

  // An empty scene and a fresh install, for one row of a table of cases.
  platform::ProgressStore& fresh_case() {
    // The order matters. Clearing first removes the old wallet and settings, so that the next ones
    // can become the instances, and the store is switched before the new wallet is made, so that
    // the wallet starts on the empty store.
    scene().clear();
    case_stores_.push_back(platform::ProgressStore::open_in_memory());
    platform::ProgressStore::set_current(case_stores_.back().get());
    scene().create_object("ScoreManager").add_component<ScoreManager>();
    return *case_stores_.back();
  }

  // A shop button with its icon, texts and arrow, as the pop-ups carry them.
  PowerButtonUi button(const std::string& name) {
    platform::Object& o = scene().create_object(name);
    PowerButtonUi b;
    b.Btn = o.add_component<platform::UiButton>();
    b.icon = o.add_component<platform::UiImage>();
    b.Title = scene().create_object(name + "Title", &o).add_component<platform::UiText>();
    b.Lvl = scene().create_object(name + "Lvl", &o).add_component<platform::UiText>();
    b.Arrow = scene().create_object(name + "Arrow", &o);
    return b;
  }

  // Prices 100 each, one step row that adds 10 to the price and 1 to the value.
  PowerSettings& settings(const std::function<void(PowerSettings&)>& extra = {}) {
    platform::Object& o = scene().create_object("PowerSettings");
    // All values are set in this callback, before the frame on which start runs, so start sees the
    // final numbers.
    PowerSettings& p = o.add_component<PowerSettings>([&](PowerSettings& s) {
      s.startingPriceRecruite = s.startingPriceAntUpdate = s.startingPriceSpeed = 100;
      s.startingPriceDamage = s.startingPriceHealth = s.startingPricePower = 100;
      // This price is in gems, unlike the coin prices above.
      s.startingPriceQueenPower = 5;
      s.startingAntRecruiteCount = 3;
      s.startingAntUpdateCount = 1;
      s.startingAntDigSpeedCount = 1;
      s.startingAntDamageCount = 1;
      s.startingAntHealthCount = 1;
      s.startingAntPowerCount = 1;
      s.startingQueenPowerCount = 1;
      s.startingBattleAntHealth = 10;
      s.startingBattleAntPower = 2;
      // A row counts once more purchases than its afterLevelIndex have been made, so -1 makes it
      // hold from the first purchase, when none has been made.
      const PowerUpdateClass step{"all", -1, 10, 1};
      s.AntRecruite = s.AntDamage = s.AntHealth = s.AntPower = s.QueenPower = {step};
      s.AntUpdate = {{"all", -1, 10.0f, 1.0f}};
      s.AntSpeed = {{"all", -1, 10, 1.0f, 0.5f}};
      s.RecruitBtn = button("Recruit");
      s.WeightBtn = button("Weight");
      s.SpeedBtn = button("Speed");
      s.AiRecruitBtn = button("AiRecruit");
      s.BattleAntHealthBtn = button("Health");
      s.BattleAntPowerBtn = button("Power");
      s.QueenAntPowerBtn = button("Queen");
      // This runs last, so a test can override any of the defaults above, the buttons included.
      if (extra) extra(s);
    });
    frames(1);  // start
    return p;
  }

  static std::string level(const PowerButtonUi& b) { return b.Lvl.get()->text; }
  static bool shown(const platform::Ref<platform::Object>& o) { return o.get()->active_self(); }

 private:
  // Holding pointers keeps each store at a fixed address while the vector grows, which the
  // current-store pointer and the references returned by fresh_case depend on. Stores of earlier
  // cases live until the fixture ends.
  std::vector<std::unique_ptr<platform::ProgressStore>> case_stores_;
};

// One coin upgrade: its button, price key, purchase counter and value.
struct CoinUpgrade {
  const char* name;
  Press press;
  // The keys are spelled out as text, so a key renamed in the shop makes the tests that use this
  // table fail.
  const char* price_key;
  // This counts purchases and starts at 0, whereas the value starts at the number the settings
  // give.
  const char* counter_key;
  std::function<float(const PowerSettings&)> value;
  // Writes the value directly, without a purchase, so a test can place it at a cap while the
  // counter stays at 0.
  std::function<void(const PowerSettings&, float)> set_value;
  bool buys_at_cap;  // caps tested with <= accept one purchase at the cap
};

std::vector<CoinUpgrade> coin_upgrades() {
  using P = PowerSettings;
  // The casts bring the whole-number counts to the float that the table compares. The last two
  // rows differ from the rest in refusing a purchase once the value is at its cap.
  return {
      {"recruit", &P::OnPressAntRecruiterIncrease, "PriceRecruite", "AntRecruiteCount110",
       [](const P& p) { return static_cast<float>(p.AntRecruiteCount()); },
       [](const P& p, float v) { p.SetValue(Upgrade::Recruite, v); }, true},
      {"carry", &P::OnPressAntUpdateIncrease, "PriceAntUpdate", "AntUpdateCount110",
       [](const P& p) { return static_cast<float>(p.AntUpdateCount()); },
       [](const P& p, float v) { p.SetValue(Upgrade::AntUpdate, v); }, true},
      {"speed", &P::OnPressAntSpeedIncrease, "PriceSpeed", "AntDigSpeedCount110",
       [](const P& p) { return p.AntDigSpeedCount(); },
       [](const P& p, float v) { p.SetValue(Upgrade::Speed, v); }, true},
      {"damage", &P::OnPressAntDamageIncrease, "PriceDamage", "AntDamageCount110",
       [](const P& p) { return p.AntDamageCount(); },
       [](const P& p, float v) { p.SetValue(Upgrade::Damage, v); }, true},
      {"health", &P::OnPressBattleAndHealth, "PriceHealth", "AntHealthCount110",
       [](const P& p) { return p.AntHealthCount(); },
       [](const P& p, float v) { p.SetValue(Upgrade::Health, v); }, false},
      {"power", &P::OnPressBattleAndPower, "PricePower", "AntPowerCount110",
       [](const P& p) { return p.AntPowerCount(); },
       [](const P& p, float v) { p.SetValue(Upgrade::Power, v); }, false},
  };
}

TEST_F(Shop, FreshInstallShowsStartingValuesAndLevelOne) {
  PowerSettings& p = settings();
  EXPECT_EQ(p.AntRecruiteCount(), 3);
  EXPECT_EQ(p.AntUpdateCount(), 1);
  EXPECT_EQ(p.AntDigSpeedCount(), 1.0f);
  // The battle health and power come from their own starting fields, 10 and 2, and not from the
  // health and power counts, which both start at 1.
  EXPECT_EQ(p.BattleAntHealth(), 10);
  EXPECT_EQ(p.BattleAntPower(), 2);
  EXPECT_EQ(p.PriceQueenPower(), 5.0f);
  EXPECT_EQ(PowerSettings::AntDigSpeedCount110(), 0);
  for (const PowerButtonUi* b : {&p.RecruitBtn, &p.SpeedBtn, &p.WeightBtn, &p.BattleAntHealthBtn,
                                 &p.BattleAntPowerBtn})
    EXPECT_EQ(level(*b), "Level 1");
  EXPECT_TRUE(logged("LevelManager.Instance.CurrentLevelIndex : 0"));
  EXPECT_TRUE(logged("final  : 0"));
  // Starting values are defaults supplied on reading. A getter that saved its default would make
  // this fail.
  EXPECT_EQ(store().size(), 0u) << "refreshing writes nothing";
  EXPECT_EQ(PowerSettings::Instance.get(), &p);
}

TEST_F(Shop, FirstSettingsObjectStaysTheInstance) {
  PowerSettings& first = settings();
  // A second settings object in the same scene must not take over the static Instance.
  settings();
  EXPECT_EQ(PowerSettings::Instance.get(), &first);
}

TEST_F(Shop, EachPurchaseAddsTheStepOfTheLastPassedRow) {
  PowerSettings& p = settings([](PowerSettings& s) {
    // The late row needs more than 3 purchases behind it, so the fifth purchase, with 4 made
    // before, is the first to add 200 and 2.
    s.AntRecruite = {{"early", -1, 50, 1}, {"late", 3, 200, 2}};
  });
  wallet().TotalCoins(1e6f);
  // Purchase n (n-1 made before) uses the last row whose afterLevelIndex < n-1.
  const struct { int purchase; float price_step; int value_step; } cases[] = {
      {1, 50, 1}, {2, 50, 1}, {3, 50, 1}, {4, 50, 1}, {5, 200, 2}, {6, 200, 2}};
  for (const auto& c : cases) {
    const float price = p.PriceRecruite();
    const int value = p.AntRecruiteCount();
    p.OnPressAntRecruiterIncrease();
    EXPECT_EQ(p.PriceRecruite() - price, c.price_step) << "purchase " << c.purchase;
    EXPECT_EQ(p.AntRecruiteCount() - value, c.value_step) << "purchase " << c.purchase;
  }
  // The level is the number of purchases plus one, so six give 7. The count is 3 to start with,
  // plus four steps of 1 and two of 2, which makes 11.
  EXPECT_EQ(level(p.RecruitBtn), "Level 7");
  EXPECT_TRUE(logged("AntRecruiteCount - 11"));
}

TEST_F(Shop, EmptyTableKeepsTheSceneStep) {
  PowerSettings& p = settings([](PowerSettings& s) {
    // With no rows, start has nothing to put in the current step fields, so the numbers set here
    // stay: the price becomes 100 + 7 and the count 1 + 2.
    s.AntDamage.clear();
    s.currentAntDamagePriceIncreaseValue = 7;
    s.currentAntDamageIncreaseValue = 2;
  });
  p.OnPressAntDamageIncrease();
  EXPECT_EQ(p.PriceDamage(), 107.0f);
  EXPECT_EQ(p.AntDamageCount(), 3.0f);
}

TEST_F(Shop, CoinPricesAreChargedTruncatedAndUnaffordableIsRefused) {
  const platform::Sounds& sounds = scene().add_system<platform::Sounds>();
  // The Sounds system and its play count last through fresh_case, so the expected total runs on
  // from one upgrade to the next.
  std::int64_t purchases = 0;
  for (const CoinUpgrade& u : coin_upgrades()) {
    SCOPED_TRACE(u.name);
    platform::ProgressStore& st = fresh_case();
    PowerSettings& p = settings();
    st.set_float(u.price_key, 80.7f);
    // Cut to whole numbers, price and coins would both be 80 and the purchase would pass. The
    // refusal shows that the full 80.7 is compared with 80.5.
    wallet().TotalCoins(80.5f);
    (p.*u.press)();
    EXPECT_EQ(wallet().TotalCoins(), 80.5f);
    EXPECT_EQ(st.get_int(u.counter_key, 0), 0);
    EXPECT_EQ(sounds.plays("Purchase"), purchases) << "a refused purchase is silent";

    wallet().TotalCoins(81);
    const float before = u.value(p);
    (p.*u.press)();
    // 81 coins cover 80.7, but only the whole 80 is taken, which leaves 1. The stored price keeps
    // its fraction and grows by the step from 80.7 to 90.7.
    EXPECT_EQ(wallet().TotalCoins(), 1.0f);
    EXPECT_EQ(wallet().DisplayCoinHeader, 1.0f);
    EXPECT_EQ(st.get_float(u.price_key, -1), 80.7f + 10.0f);
    EXPECT_EQ(st.get_int(u.counter_key, 0), 1);
    EXPECT_GT(u.value(p), before);
    EXPECT_EQ(sounds.plays("Purchase"), ++purchases);
  }
}

TEST_F(Shop, CarryStepIsTruncatedToWholeCubes) {
  // The step of 1.9 is cut to 1, so the count goes from 1 to 2, where rounding up would give 3.
  // The level still rises by one for the purchase.
  PowerSettings& p = settings([](PowerSettings& s) { s.AntUpdate = {{"", -1, 10.0f, 1.9f}}; });
  p.OnPressAntUpdateIncrease();
  EXPECT_EQ(p.AntUpdateCount(), 2);
  EXPECT_EQ(level(p.WeightBtn), "Level 2");
}

TEST_F(Shop, ValueCapsAcceptOnePurchaseAtTheCapOnlyWhereTestedInclusively) {
  for (const CoinUpgrade& u : coin_upgrades()) {
    SCOPED_TRACE(u.name);
    platform::ProgressStore& st = fresh_case();
    PowerSettings& p = settings([](PowerSettings& s) {
      s.maxAntRecruiteCount = s.maxAntUpdateCount = s.maxAntDigSpeedCount = 4;
      s.maxAntDamageCount = s.maxAntHealthCount = s.maxAntPowerCount = 4;
    });
    // The value is put at the cap with no purchases made, so only the value cap can stop this
    // press. At 4 of 4 the first four upgrades still buy, while health and power refuse.
    u.set_value(p, 4);
    (p.*u.press)();
    EXPECT_EQ(st.get_int(u.counter_key, 0), u.buys_at_cap ? 1 : 0);
    // 5 is over the cap under either comparison, so the counter must stay where the first press
    // left it, at 1 or 0.
    u.set_value(p, 5);
    (p.*u.press)();
    EXPECT_EQ(st.get_int(u.counter_key, 0), u.buys_at_cap ? 1 : 0) << "above the cap";
  }
}

TEST_F(Shop, TenthPurchaseShowsMaxedButAnEleventhStillBuys) {
  PowerSettings& p = settings([this](PowerSettings& s) {
    // The two names are easily confused: the one with MaxCount is shown while the upgrade can be
    // bought, the other once it is maxed.
    s.maxAntRecruiteMaxCountTxtGO = scene().create_object("buyable");
    s.maxAntRecruiteCountTxtGO = scene().create_object("maxed");
  });
  wallet().TotalCoins(1e6f);
  EXPECT_TRUE(shown(p.maxAntRecruiteMaxCountTxtGO));
  EXPECT_FALSE(shown(p.maxAntRecruiteCountTxtGO));
  for (int i = 0; i < 9; ++i) p.OnPressAntRecruiterIncrease();
  EXPECT_TRUE(shown(p.maxAntRecruiteMaxCountTxtGO)) << "nine purchases: still buyable";
  p.OnPressAntRecruiterIncrease();
  EXPECT_FALSE(shown(p.maxAntRecruiteMaxCountTxtGO));
  EXPECT_TRUE(shown(p.maxAntRecruiteCountTxtGO));
  // The label changes at ten purchases, but the press itself still goes through with ten made and
  // refuses only with eleven.
  p.OnPressAntRecruiterIncrease();
  EXPECT_EQ(PowerSettings::AntRecruiteCount110(), 11);
  const float coins = wallet().TotalCoins();
  p.OnPressAntRecruiterIncrease();
  EXPECT_EQ(PowerSettings::AntRecruiteCount110(), 11);
  EXPECT_EQ(wallet().TotalCoins(), coins);
  // Every one of the eleven purchases added 1 to the starting 3, and the refused twelfth added
  // nothing.
  EXPECT_EQ(p.AntRecruiteCount(), 3 + 11);
}

TEST_F(Shop, ValueAtTheCapShowsMaxed) {
  PowerSettings& p = settings([this](PowerSettings& s) {
    s.maxAntSpeedMaxCountTxtGO = scene().create_object("buyable");
    s.maxAntSpeedCountTxtGO = scene().create_object("maxed");
    // One step of 1 takes the dig speed from 1 to this cap, so the label changes because of the
    // value, long before ten purchases.
    s.maxAntDigSpeedCount = 2;
  });
  EXPECT_TRUE(shown(p.maxAntSpeedMaxCountTxtGO));
  p.OnPressAntSpeedIncrease();  // dig speed 1 -> 2
  EXPECT_FALSE(shown(p.maxAntSpeedMaxCountTxtGO));
  EXPECT_TRUE(shown(p.maxAntSpeedCountTxtGO));
}

TEST_F(Shop, QueenUpgradePaysInGems) {
  PowerSettings& p = settings();
  const float coins = wallet().TotalCoins();
  // One gem short of the price of 5: the press takes nothing, and afterwards the button is
  // switched off.
  wallet().TotalGems(4);
  p.OnPressQueenAntUpgrade();
  EXPECT_EQ(wallet().TotalGems(), 4);
  EXPECT_EQ(PowerSettings::QueenPowerCount110(), 0);
  EXPECT_FALSE(p.QueenAntPowerBtn.Btn.get()->interactable);

  // Exactly the price is enough. The step row then raises the value from 1 to 2 and the price from
  // 5 to 15.
  wallet().TotalGems(5);
  p.OnPressQueenAntUpgrade();
  EXPECT_EQ(wallet().TotalGems(), 0);
  EXPECT_EQ(p.QueenPowerCount(), 2.0f);
  EXPECT_EQ(p.PriceQueenPower(), 15.0f);
  EXPECT_EQ(PowerSettings::QueenPowerCount110(), 1);
  EXPECT_EQ(wallet().TotalCoins(), coins) << "coins untouched";
}

TEST_F(Shop, SetVisibilityDimsWhatTheWalletCannotPay) {
  PowerSettings& p = settings();
  // Only the speed price is raised, so 200 coins fall between the two buttons: recruit still costs
  // 100 and speed now 500.
  store().set_float("PriceSpeed", 500);
  wallet().TotalCoins(200);
  // The price and the wallet were changed directly, not by a purchase, so the test asks for the
  // refresh before it looks at the buttons.
  p.SetVisibility();
  const PowerButtonUi& cheap = p.RecruitBtn;
  const PowerButtonUi& dear = p.SpeedBtn;
  EXPECT_TRUE(cheap.Btn.get()->interactable);
  EXPECT_EQ(cheap.icon.get()->color, (platform::Color{1, 1, 1, 1}));
  EXPECT_EQ(cheap.Lvl.get()->color, (platform::Color{0, 0, 0, 1}));
  EXPECT_EQ(cheap.Title.get()->color, (platform::Color{0, 0, 0, 1}));
  EXPECT_TRUE(shown(cheap.Arrow));
  EXPECT_FALSE(dear.Btn.get()->interactable);
  // Dimming halves the alpha and leaves the colour as it was, white for the icon and black for the
  // texts.
  EXPECT_EQ(dear.icon.get()->color, (platform::Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(dear.Lvl.get()->color, (platform::Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(dear.Title.get()->color, (platform::Color{0, 0, 0, 0.5f}));
  EXPECT_FALSE(shown(dear.Arrow));

  // Coins equal to the price make the button usable again.
  wallet().TotalCoins(500);
  p.SetVisibility();
  EXPECT_TRUE(dear.Btn.get()->interactable);
  EXPECT_TRUE(shown(dear.Arrow));
}

TEST_F(Shop, HealthLevelIsShownAsShortestFloat) {
  PowerSettings& p = settings([](PowerSettings& s) { s.startingAntHealthCount = 1.5f; });
  // This label shows the health count itself, not purchases plus one, so it can carry a fraction:
  // 1.5 at first, then 2.5 after a step of 1.
  EXPECT_EQ(level(p.BattleAntHealthBtn), "Level 1.5");
  p.OnPressBattleAndHealth();
  EXPECT_EQ(level(p.BattleAntHealthBtn), "Level 2.5");
  // The same purchase also raises the battle health, from 10 to 11, which is kept apart from the
  // count on the label.
  EXPECT_EQ(p.BattleAntHealth(), 11);
}

TEST_F(Shop, GapIsThatOfTheFirstRowBelowTheSpeed) {
  PowerSettings& p = settings([](PowerSettings& s) {
    // Rows are tried in order and the first whose afterSpeed is strictly below the speed wins, so
    // they must run from high to low. 2.5 takes 3 from the first row, 2.0 is not above 2 and falls
    // through to 5, and 0.5 matches neither and gives 0. With the rows swapped, 2.5 would stop at
    // the slow row.
    s.TerrainSpeedData = {{"fast", 2, 3}, {"slow", 1, 5}};
  });
  const struct { float speed; int gap; } cases[] = {{2.5f, 3}, {1.5f, 5}, {0.5f, 0}, {2.0f, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(p.UpdateCurrentGapValues(c.speed), c.gap) << "speed " << c.speed;
    // The speed asked about is remembered even when no row matches.
    EXPECT_EQ(p.cSpeed, c.speed);
  }
}

TEST_F(Shop, WorkerRecruitWithoutAPadTakesNothing) {
  // A fresh wallet holds far more than 50, so it is the lack of a pad and not the price that stops
  // the purchase.
  PowerSettings& p = settings([](PowerSettings& s) { s.PriceAiRecruite = 50; });
  const float coins = wallet().TotalCoins();
  p.OnPressAiAntRecruiter();
  EXPECT_EQ(wallet().TotalCoins(), coins);
  EXPECT_FALSE(logged("add Ai"));
}

// Drills: two dig levels, one character, with an animator for the blink.
class Drills : public Shop {
 protected:
  // The drills go back to their size through a tween, so the system has to be in the scene before
  // the first refresh.
  Drills() { scene().add_system<platform::TweenSystem>(); }

  // Makes one drill for each hand, which stands for a single character. The scale differs between
  // rows, so a test can tell whether a drill returns to its own size.
  DrillObjectClass row(const std::string& name, platform::Vec3 scale) {
    DrillObjectClass r;
    for (const char* hand : {"L", "R"}) {
      platform::Object& o = scene().create_object(name + hand);
      o.set_local_scale(scale);
      o.add_component<platform::Animator>();
      (hand[0] == 'L' ? r.LeftHandObjectData : r.RightHandObjectData).push_back(o);
    }
    r.DrillRotate = {{0, 0, 10}, {0, 0, 20}};
    return r;
  }
  PowerSettings& with_drills() {
    return settings([this](PowerSettings& s) {
      // The rows are built inside the settings callback because start already shows the drills of
      // the current dig level.
      s.DrillObjects = {row("dig0", platform::Vec3(1)), row("dig1", platform::Vec3(2))};
    });
  }
  static platform::Object& drill(PowerSettings& p, std::size_t lvl, bool left) {
    auto& r = p.DrillObjects[lvl];
    return *(left ? r.LeftHandObjectData : r.RightHandObjectData)[0].get();
  }
};

TEST_F(Drills, DigLevelDrillsPopAndSettleBackToTheirSize) {
  PowerSettings& p = with_drills();
  EXPECT_TRUE(drill(p, 0, true).active_self());
  EXPECT_TRUE(drill(p, 0, false).active_self());
  EXPECT_FALSE(drill(p, 1, true).active_self());

  // The purchase takes the dig level from 0 to 1, and that level is the index of the row to show.
  p.OnPressAntSpeedIncrease();
  EXPECT_FALSE(drill(p, 0, true).active_self());
  EXPECT_TRUE(drill(p, 1, true).active_self());
  EXPECT_TRUE(drill(p, 1, false).active_self());
  // No frame has run since the press, so this is the peak of the pop: 1.2 times the rest size of
  // 2. Half a second later both hands are back at 2.
  EXPECT_FLOAT_EQ(drill(p, 1, true).local_scale().x, 2.4f);
  frames(30);
  EXPECT_FLOAT_EQ(drill(p, 1, true).local_scale().x, 2.0f);
  EXPECT_FLOAT_EQ(drill(p, 1, false).local_scale().x, 2.0f);
}

TEST_F(Drills, ARefreshDuringThePopKeepsTheRestSize) {
  PowerSettings& p = with_drills();
  p.UpdateDrillPowerSettings();
  frames(2);
  // After two frames the drill is still on its way back. If this second refresh took the size of
  // that moment as the rest size, the drill would settle above 1.
  p.UpdateDrillPowerSettings();
  frames(30);
  EXPECT_FLOAT_EQ(drill(p, 0, true).local_scale().x, 1.0f);
}

TEST_F(Drills, BlinkGoesOnBothDrillsOfTheFirstCharacter) {
  PowerSettings& p = with_drills();
  p.TurnOnBlink();
  EXPECT_TRUE(drill(p, 0, true).get_component<platform::Animator>()->get_bool("Blink"));
  EXPECT_TRUE(drill(p, 0, false).get_component<platform::Animator>()->get_bool("Blink"));
  // The blink goes only to the row of the current dig level, so the drills of level 1 stay as they
  // are.
  EXPECT_FALSE(drill(p, 1, true).get_component<platform::Animator>()->get_bool("Blink"));
  p.TurnOffBlink();
  EXPECT_FALSE(drill(p, 0, true).get_component<platform::Animator>()->get_bool("Blink"));
  EXPECT_FALSE(drill(p, 0, false).get_component<platform::Animator>()->get_bool("Blink"));
}

TEST_F(Drills, DigLevelBeyondTheRowsIsReportedAndHidesAll) {
  // The counter is set before the settings are made because start picks the row from it. The two
  // rows cover levels 0 and 1, so level 5 has none, and the log must say so while every drill
  // stays hidden.
  keys::AntDigSpeedCount110.set(5);
  PowerSettings& p = with_drills();
  EXPECT_TRUE(logged("PowerSettings: no drills for dig level 5 and character 0; add them to "
                     "DrillObjects"));
  EXPECT_FALSE(drill(p, 0, true).active_self());
  EXPECT_FALSE(drill(p, 1, false).active_self());
  p.TurnOnBlink();  // nothing to blink, and no fault
}

}  // namespace
