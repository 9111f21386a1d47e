// The worker shop: the four upgrades on the shared table, their bars, markers and price labels.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "economy/ai_power_settings.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "presentation/ui_manager.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;
using platform::Object;

namespace {

// Supplies a wallet, a UiManager with three price labels and a shop with round numbers, so that
// each test can work out its prices and values by hand.
class WorkerShop : public burrow_test::SceneTest {
 protected:
  WorkerShop() {
    scene().create_object("ScoreManager").add_component<ScoreManager>();
    // The labels are attached while the UiManager is being added, so they are in place before a
    // shop exists to write prices into them.
    ui_ = &scene().create_object("UiManager").add_component<UiManager>([&](UiManager& u) {
      u.AIAntStackPriceText = label("stack price");
      u.AIAntSpeedPriceText = label("speed price");
      u.AIAntDelayPriceText = label("delay price");
    });
  }

  platform::UiText* label(const std::string& name) {
    return &scene().create_object(name).add_component<platform::UiText>();
  }

  // Prices 100, values from 1 (workers from 2), one table row adding 10 to the price and the value
  // step given.
  AIPowerSettings& shop(const std::function<void(AIPowerSettings&)>& extra = {}) {
    return scene().create_object("AIPowerSettings").add_component<AIPowerSettings>(
        [&](AIPowerSettings& s) {
          // Setting the tuning in the callback puts it in place before the first frame, when the
          // labels, bars and markers are filled in.
          s.startingPriceAntStack = s.startingPriceAntSpeed = s.startingPriceAntDelay =
              s.startingPriceAntWorker = 100;
          s.startingAntStackCount = s.startingAntSpeedCount = s.startingAntDelayCount = 1;
          s.startingAntWorkerCount = 2;
          // The single row serves for each purchase in these tests, so after n purchases the price
          // is 100 + 10n.
          s.AntStack = {{"", -1, 10, 1}};
          s.AntSpeed = {{"", -1, 10.0f, 0.5f}};
          s.AntDelay = {{"", -1, 10, 0.25f}};
          s.AntWorker = {{"", -1, 10, 2}};
          s.StoreAntSpeedFill = &scene().create_object("speed bar").add_component<platform::UiImage>();
          s.maxAntSpeedMaxCountTxtGO = &scene().create_object("speed buyable");
          s.maxAntSpeedCountTxtGO = &scene().create_object("speed maxed");
          // The caller's changes come last and so win over the values above, as with the cap of 2
          // in the last test.
          if (extra) extra(s);
        });
  }

  UiManager* ui_ = nullptr;
};

TEST_F(WorkerShop, FreshInstallShowsStartingPricesEmptyBarsAndBuyableMarkers) {
  AIPowerSettings& s = shop();
  frames(1);
  EXPECT_EQ(ui_->AIAntStackPriceText->text, "Buy \n $100");
  EXPECT_EQ(ui_->AIAntDelayPriceText->text, "Buy \n $100");
  EXPECT_EQ(s.StoreAntSpeedFill->fill_amount(), 0.0f);
  // The two marker names are easily mixed up: this one shows while the upgrade can be bought, and
  // the one without the second "Max" shows once it is maxed.
  EXPECT_TRUE(s.maxAntSpeedMaxCountTxtGO->active_self());
  EXPECT_FALSE(s.maxAntSpeedCountTxtGO->active_self());
  EXPECT_EQ(s.AntAntWorkerCount(), 2);
  EXPECT_EQ(s.AntAntSpeedCount(), 1.0f);
}

TEST_F(WorkerShop, EachPurchasePaysTruncatedAndStepsValuePriceAndBar) {
  AIPowerSettings& s = shop();
  frames(1);
  keys::TotalCoins.set(1000.5f);
  for (int i = 0; i < 3; ++i) s.OnPressAntSpeedIncrease();
  // Three steps of 0.5 from 1 give 2.5. The prices paid are 100, 110 and 120, which leaves 670.5
  // coins and a next price of 130, while the bar gains 0.1 per purchase.
  EXPECT_FLOAT_EQ(s.AntAntSpeedCount(), 2.5f);
  EXPECT_FLOAT_EQ(s.Price(WorkerUpgrade::Speed), 130.0f);
  EXPECT_FLOAT_EQ(keys::TotalCoins.get(), 1000.5f - 100 - 110 - 120);
  EXPECT_FLOAT_EQ(s.StoreAntSpeedFill->fill_amount(), 0.3f);
  EXPECT_EQ(ui_->AIAntSpeedPriceText->text, "Buy \n $130");
  // Each upgrade has its own price and count, so the first worker still costs 100 after three
  // speed purchases.
  s.OnPressAntWorkerIncrease();
  EXPECT_EQ(s.AntAntWorkerCount(), 4) << "a step of 2 adds 2 workers";
  // Bought counts purchases, not the amount gained: one here, although two workers were added.
  EXPECT_EQ(AIPowerSettings::Bought(WorkerUpgrade::Worker), 1);
}

TEST_F(WorkerShop, OneCoinShortChangesNothing) {
  AIPowerSettings& s = shop();
  frames(1);
  // The price is 100, so this is the largest whole balance that must be refused. The coins, the
  // value and the count all have to stay as they were.
  keys::TotalCoins.set(99);
  s.OnPressAntDelayIncrease();
  EXPECT_EQ(keys::TotalCoins.get(), 99.0f);
  EXPECT_EQ(s.AntAntDelayCount(), 1.0f);
  EXPECT_EQ(AIPowerSettings::Bought(WorkerUpgrade::Delay), 0);
}

TEST_F(WorkerShop, TheCapTakesOnePurchaseAtTheCapAndTheMarkersFollow) {
  AIPowerSettings& s = shop([](AIPowerSettings& a) { a.maxAntSpeedCount = 2; });
  frames(1);
  // With plenty of coins, a refusal in this test can only come from the cap.
  keys::TotalCoins.set(1e6f);
  s.OnPressAntSpeedIncrease();  // 1 → 1.5
  s.OnPressAntSpeedIncrease();  // 1.5 → 2: at the cap, maxed
  EXPECT_FALSE(s.maxAntSpeedMaxCountTxtGO->active_self());
  // The maxed marker appears as soon as the value reaches the cap, one purchase earlier than the
  // shop begins to refuse.
  EXPECT_TRUE(s.maxAntSpeedCountTxtGO->active_self());
  s.OnPressAntSpeedIncrease();  // at the cap: "value ≤ cap" lets one more through
  EXPECT_FLOAT_EQ(s.AntAntSpeedCount(), 2.5f);
  s.OnPressAntSpeedIncrease();  // past the cap: refused
  EXPECT_FLOAT_EQ(s.AntAntSpeedCount(), 2.5f);
}

}  // namespace
