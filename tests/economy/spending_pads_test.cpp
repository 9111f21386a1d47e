// The spending pads: how a payment steps, what it leaves in the wallet and the save, and what a
// paid pad delivers.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/score_manager.hpp"
#include "economy/pad_payment.hpp"
#include "economy/shop_pads.hpp"
#include "economy/upgrade_center_unlock.hpp"
#include "pads_scene.hpp"

using namespace burrow;
using platform::Object;
using platform::Vec3;

namespace {

// Steps is how many separate payments a balance allows, and Take is the size of the next one. With
// 125 owed and 37.5 held, three tens and seven ones make 10 steps, and the half coin is never
// spent.
TEST(PadPaymentSteps, TensWhileTenOrMoreAreOwedThenOnes) {
  struct Case {
    int owed;
    float balance;
    // When false, each step is a single coin whatever the size of the debt, so 200 owed needs 200
    // steps instead of 20.
    bool chunked;
    int steps;
  };
  const std::vector<Case> cases = {
      {125, 1000, true, 17},  {125, 37.5f, true, 10}, {9, 100, true, 9},   {10, 100, true, 1},
      {11, 100, true, 2},     {19, 100, true, 10},    {20, 100, true, 2},  {50, 0, true, 0},
      {0, 100, true, 0},      {100, 37.5f, false, 37}, {200, 1000, false, 200},
      {50, -5, true, 0},      {-3, 100, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PadPayment::Steps(c.owed, c.balance, c.chunked), c.steps)
        << c.owed << " owed, " << c.balance << " held";
  EXPECT_EQ(PadPayment::Take(10, 100, true), 10);
  EXPECT_EQ(PadPayment::Take(9, 100, true), 1);
  // The size of a step depends on the balance as well as on the debt: 100 is owed, but 9.5 held
  // cannot cover a ten.
  EXPECT_EQ(PadPayment::Take(100, 9.5f, true), 1) << "fewer than ten coins left: ones";
  EXPECT_EQ(PadPayment::Take(100, 0.5f, true), 0) << "half a coin pays nothing";
  EXPECT_EQ(PadPayment::Take(0, 100, true), 0);
}

class AreaPad : public burrow_test::PadsScene {
 protected:
  // Frames while recording every fall of the balance.
  std::vector<float> drops(int n) {
    // Holds one entry per frame in which the balance changed, in order. Two payments in the same
    // frame would merge into one entry, so comparing the list also checks that steps fall on
    // separate frames.
    std::vector<float> out;
    float before = WalletCoins();
    for (int i = 0; i < n; ++i) {
      frames(1);
      const float now = WalletCoins();
      if (now != before) out.push_back(before - now);
      before = now;
    }
    return out;
  }
  // Coins in the wallet plus coins paid into the pad: a payment only moves coins between them.
  float held_and_paid() const {
    // Measured from AreaInitPrice because AreaPrice restarts at the amount still owed, which would
    // lose the coins paid before a restart. With 300 held and 125 owed the sum starts at 300 and
    // must stay there.
    return WalletCoins() + static_cast<float>(pad_->AreaInitPrice - pad_->RemainAreaPrice());
  }
};

TEST_F(AreaPad, AFullPaymentOf125TakesTwelveTensAndFiveOnesAndOpensTheAreaOnce) {
  WalletCoins(1000);
  cabin_ = nullptr;
  keys::IsOpenArea("Area1").set(1);
  area();
  frames(2);
  ASSERT_TRUE(pad_->object().active_self()) << "open state 1 shows the area pad";
  EXPECT_EQ(label(), "$ 125");
  stand_at(pad_->object().position());
  int most_bills = 0;
  std::vector<float> seen;
  // Runs frame by frame, two seconds in all, so that the number of bills in the air can be sampled
  // at its peak and not just at the end.
  for (int i = 0; i < 120; ++i) {
    const auto d = drops(1);
    seen.insert(seen.end(), d.begin(), d.end());
    most_bills = std::max(most_bills, bills());
  }
  // 12 x 10 + 5 x 1 = 125, which takes the wallet from 1000 to 875. The comparison covers order
  // too: the ones may come only after the tens.
  std::vector<float> expected(12, 10.0f);
  expected.insert(expected.end(), 5, 1.0f);
  EXPECT_EQ(seen, expected);
  EXPECT_FLOAT_EQ(WalletCoins(), 875);
  EXPECT_GT(most_bills, 1) << "several bills fly at once";
  EXPECT_EQ(label(), "$ 0");
  EXPECT_FLOAT_EQ(ring(), 1);
  EXPECT_EQ(pad_->RemainAreaPrice(), 0);
  frames(120);
  EXPECT_EQ(bills(), 0) << "every bill is gone once it landed";
  // Counted only after the last bills have landed, so a second opening set off by a late bill
  // would show up here as 2.
  long opened = 0;
  for (const auto& t : log_texts()) opened += t == "Remove Block";
  EXPECT_EQ(opened, 1);
  // State 1 offers the area for sale and state 2 means it is open.
  EXPECT_EQ(cabin_->isOpened(), 2);
  EXPECT_TRUE(spider_->isUnlocked);
  EXPECT_EQ(game_->Spider.get(), spider_);
  EXPECT_FALSE(pad_->object().child(0)->active_self()) << "the pad's block is gone";
  EXPECT_FLOAT_EQ(cabin_->block.get()->position().y, -1.42f) << "the way in sinks at once";
}

TEST_F(AreaPad, APartialPaymentSpendsEveryWholeCoinAndKeepsTheFraction) {
  WalletCoins(37.5f);
  keys::IsOpenArea("Area1").set(1);
  area();
  frames(2);
  stand_at(pad_->object().position());
  const auto seen = drops(120);
  // 37.5 coins give three tens and seven ones. That leaves 0.5 in the wallet, 125 - 37 = 88 owed,
  // and the ring filled to 37/125, about 0.3.
  std::vector<float> expected(3, 10.0f);
  expected.insert(expected.end(), 7, 1.0f);
  EXPECT_EQ(seen, expected);
  EXPECT_FLOAT_EQ(WalletCoins(), 0.5f);
  EXPECT_EQ(pad_->RemainAreaPrice(), 88);
  EXPECT_EQ(label(), "$ 88");
  EXPECT_NEAR(ring(), 37.0f / 125.0f, 1e-5f);
  EXPECT_EQ(cabin_->isOpened(), 1) << "not paid off: nothing opens";
}

TEST_F(AreaPad, LeftMidPaymentTheRestIsOwedAfterARestartAndReEnteringFinishesIt) {
  WalletCoins(300);
  keys::IsOpenArea("Area1").set(1);
  area();
  frames(2);
  // Taken before the first coin moves, so the later comparison shows that walking off neither
  // loses coins nor charges for anything uncredited.
  const float before = held_and_paid();
  stand_at(pad_->object().position());
  frames(24);  // 0.4 s: a few bills
  leave();
  frames(60);
  const int owed = pad_->RemainAreaPrice();
  // Both bounds are needed: they prove that the exit really fell in the middle of the payment,
  // without fixing how many bills 24 frames allow.
  EXPECT_GT(owed, 0);
  EXPECT_LT(owed, 125);
  EXPECT_FLOAT_EQ(held_and_paid(), before);
  // A restart: the pad is made again and reads what is still owed.
  pad_->object().set_active(false);
  pad_->object().set_active(true);
  // AreaPrice is read again when the pad is enabled, so it now holds the remainder and not the
  // full 125.
  EXPECT_EQ(pad_->AreaPrice, owed);
  stand_at(pad_->object().position());
  frames(120);
  EXPECT_EQ(pad_->RemainAreaPrice(), 0);
  // The two visits together cost 300 - 175 = 125. A restart that asked for the full price again
  // would leave less.
  EXPECT_FLOAT_EQ(WalletCoins(), 175);
  EXPECT_EQ(cabin_->isOpened(), 2);
}

TEST_F(AreaPad, TwoPadsAtOnceNeverTakeMoreThanTheWalletHolds) {
  WalletCoins(55);
  keys::IsOpenArea("Area1").set(1);
  keys::IsOpenArea("Area2").set(1);
  area("Area1", 125, {0, 0, 0});
  // The next call of area() points pad_ at the new pad, so the first one has to be remembered
  // here.
  AreaUnlock* first = pad_;
  area("Area2", 90, {1, 0, 0});  // overlapping pads: the sensor stands in both
  AreaUnlock* second = pad_;
  frames(2);
  stand_at({0.5f, 0, 0});
  for (int i = 0; i < 180; ++i) {
    frames(1);
    // Checked on every frame, because an overdraft in the middle could be hidden by the final
    // balance. The assertion stops the test at the first bad frame.
    ASSERT_GE(WalletCoins(), 0) << "frame " << i;
    const float paid = static_cast<float>((125 - first->RemainAreaPrice()) +
                                          (90 - second->RemainAreaPrice()));
    ASSERT_FLOAT_EQ(WalletCoins() + paid, 55) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(WalletCoins(), 0);
  // 55 coins are less than either price, so even a pad that took them all would still owe 70 or
  // 35.
  EXPECT_GT(first->RemainAreaPrice(), 0);
  EXPECT_GT(second->RemainAreaPrice(), 0);
}

TEST_F(AreaPad, WithNoCoinsThePaymentStartsThrowsNothingAndWaitsForTheExit) {
  WalletCoins(0);
  keys::IsOpenArea("Area1").set(1);
  area("Area1", 50);
  frames(2);
  stand_at(pad_->object().position());
  frames(60);
  EXPECT_EQ(bills(), 0);
  // The flag turns false when a payment starts, even one with nothing to spend, and turns true
  // again only after the sensor has left.
  EXPECT_FALSE(pad_->isClosed) << "marked as started until the body leaves";
  leave();
  frames(3);
  EXPECT_TRUE(pad_->isClosed);
  EXPECT_EQ(pad_->RemainAreaPrice(), 50);
}

TEST_F(AreaPad, ADamagedNegativePriceIsOwedInFullWithOneWarning) {
  // The bad value has to be stored before area() builds the pad, since the pad repairs it while
  // starting.
  keys::RemainAreaPrice("Area1", 125).set(-40);
  keys::IsOpenArea("Area1").set(1);
  area();
  frames(2);
  EXPECT_EQ(pad_->AreaPrice, 125);
  EXPECT_EQ(pad_->RemainAreaPrice(), 125);
  EXPECT_EQ(label(), "$ 125");
  // Counts warnings whose text begins with "AreaUnlock Area1". Counting them, instead of looking
  // for one, also catches a warning repeated on each frame.
  int warnings = 0;
  for (const auto& l : log_)
    warnings += l.level == platform::LogLevel::Warning && l.text.rfind("AreaUnlock Area1", 0) == 0;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(cabin_->isOpened(), 1);
}

TEST_F(AreaPad, PaidOffButNotOpenedOpensOnTheNextStart) {
  // The run ended after the last bill was stored and before it landed.
  keys::RemainAreaPrice("Area1", 125).set(0);
  keys::IsOpenArea("Area1").set(1);
  area();
  // Nobody steps on the pad here, so the opening can come only from the pad's own start finding
  // nothing owed while the area is still in state 1.
  frames(90);
  EXPECT_EQ(cabin_->isOpened(), 2);
  EXPECT_TRUE(spider_->isUnlocked);
}

TEST_F(AreaPad, APriceOfZeroOrBelowInTheFileIsALoadError) {
  for (const char* price : {"0", "-5"}) {
    // The price is spliced into otherwise complete JSON, and the error must name the field, so a
    // failure for some unrelated reason does not pass.
    const auto result = load(std::string(R"({"objects": [{"name": "Pad", "components": [
        {"type": "AreaUnlock", "Tag": "A", "AreaInitPrice": )") + price + "}]}]}");
    EXPECT_FALSE(result.ok()) << price;
    EXPECT_NE(result.error_text().find("AreaInitPrice"), std::string::npos) << result.error_text();
  }
}

class WorkerPad : public burrow_test::PadsScene {};

TEST_F(WorkerPad, EachPurchaseCostsOneStepMoreAndTheThirdRetiresThePad) {
  WalletCoins(5000);
  keys::isAiUnLocked.set(1);
  area();
  frames(2);
  ASSERT_TRUE(ai_->object().active_self()) << "worker pads are unlocked";
  const Vec3 at = ai_->object().position();
  std::vector<float> paid;
  for (int purchase = 1; purchase <= 3; ++purchase) {
    const float before = WalletCoins();
    stand_at(at);
    // A limit of 20 seconds per purchase: if the tier never rises, the loop ends and the checks
    // below fail instead of the test hanging.
    int frames_left = 60 * 20;
    while (cabin_->Tier() < purchase && frames_left-- > 0) frames(1);
    frames(60);
    // The sensor leaves between purchases so that each one begins with a fresh entry onto the pad.
    leave();
    frames(3);
    paid.push_back(before - WalletCoins());
  }
  // The prices add up to 1200 of the 5000 coins, so the balance never cuts a purchase short.
  EXPECT_EQ(paid, (std::vector<float>{200, 400, 600}));
  EXPECT_EQ(cabin_->Tier(), 3);
  EXPECT_EQ(ai_->AiCount(), 4);
  EXPECT_FALSE(ai_->object().active_self()) << "the tier passed 2: the pad goes";
  platform::Object* ant = cabin_->AiAnt.get();
  ASSERT_NE(ant, nullptr);
  EXPECT_FLOAT_EQ(ant->get_component<AiAntBot>()->stacksCapacity, 12);
  EXPECT_EQ(cabin_->AiAvailable(), 1);
}

TEST_F(WorkerPad, LeavingDuringAFullPaymentStillTakesACoinForEveryBillInFlight) {
  WalletCoins(1000);
  keys::isAiUnLocked.set(1);
  area();
  frames(2);
  stand_at(ai_->object().position());
  frames(30);  // 0.5 s: the first bills are still flying
  leave();
  frames(2);
  // The bills and the balance are read in the same frame, after two frames for the exit to
  // register. On this pad a coin leaves the wallet when its bill lands, so each bill counted here
  // is still one coin to come.
  const int flying = bills();
  const float left = WalletCoins();
  ASSERT_GT(flying, 0);
  frames(60);
  EXPECT_FLOAT_EQ(left - WalletCoins(), static_cast<float>(flying));
  EXPECT_FLOAT_EQ(WalletCoins() + static_cast<float>(200 - ai_->RemainAiPrice()), 1000);
}

}  // namespace

namespace {

class ShopPads : public burrow_test::PadsScene {
 protected:
  QueenRecruiter& queen_pad(int price) {
    auto batch = scene().batch();
    Object& o = scene().create_object("QueenPad");
    o.add_component<platform::Collider>([](platform::Collider& c) {
      c.set_box({0, 0.5f, 0}, {2.4f, 1, 2.4f});
      c.set_trigger(true);
    });
    Object& area = scene().create_object("Area", &o);
    // The ring has to be the first child of the area, because the gem test reads its colour
    // through child(0).
    scene().create_object("Ring", &area).add_component<platform::SpriteRenderer>();
    Object& arrow = scene().create_object("Arrow", &o);
    return o.add_component<QueenRecruiter>([&](QueenRecruiter& q) {
      q.PriceRecruite = price;
      q.RecruitArea = &area;
      q.Arrow = &arrow;
      q.ActiveColor = {0, 1, 0, 1};
      q.DeActiveColor = {1, 0, 0, 1};
    });
  }
};

TEST_F(ShopPads, AClosedPadStaysHiddenAndAnOpenOneSlidesItsShopInWhileThePlayerStands) {
  QueenRecruiter& closed = queen_pad(5);
  frames(2);
  EXPECT_FALSE(closed.RecruitArea.get()->active_self());
  stand_at(closed.object().position());
  frames(5);
  EXPECT_FALSE(ui_->isShopOn) << "flag 0: nothing opens";
  leave();
  frames(3);

  // The flag is static, so it belongs to the class and not to one pad. It is set before the second
  // pad is created, which then starts open.
  QueenRecruiter::isOpened(1);
  QueenRecruiter& open = queen_pad(5);
  frames(2);
  EXPECT_TRUE(open.RecruitArea.get()->active_self());
  EXPECT_FALSE(open.Arrow.get()->active_self());
  stand_at(open.object().position());
  frames(3);
  EXPECT_TRUE(ui_->isShopOn);
  leave();
  frames(3);
  EXPECT_FALSE(ui_->isShopOn);
}

TEST_F(ShopPads, TheQueensGemPaymentTakesItsPriceAGemATenthOfASecondApart) {
  QueenRecruiter& pad = queen_pad(5);
  frames(1);
  keys::CubeNeedCount.set(5);
  // Gems are all or nothing: 3 held against a price of 5 takes none, whereas the coin pads take
  // whatever is there.
  WalletGems(3);
  pad.CheckAndDeductGems();
  frames(60);
  EXPECT_EQ(WalletGems(), 3) << "too few gems: nothing happens";
  EXPECT_EQ(keys::CubeNeedCount.get(), 5);

  WalletGems(7);
  pad.CheckAndDeductGems();
  // Records the clock at each frame in which the gem count changed. Five changes between 7 and 2
  // gems mean one gem at a time.
  std::vector<double> times;
  int gems = WalletGems();
  for (int i = 0; i < 90; ++i) {
    frames(1);
    if (WalletGems() != gems) times.push_back(scene().clock().time);
    gems = WalletGems();
  }
  ASSERT_EQ(times.size(), 5u);
  // A frame lasts about 0.017 s, so a gap may come out one frame away from 0.1 s; the tolerance of
  // 0.02 allows for that.
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.1, 0.02);
  EXPECT_EQ(WalletGems(), 2);
  EXPECT_EQ(keys::CubeNeedCount.get(), 4) << "the queen needs one cube less";
  EXPECT_EQ(pad.PriceRecruite, 5) << "the next purchase costs the same";
  EXPECT_EQ(pad.RecruitArea.get()->child(0)->get_component<platform::SpriteRenderer>()->color,
            platform::Color(0, 1, 0, 1));
}

}  // namespace

namespace {

class CentrePad : public burrow_test::PadsScene {
 protected:
  UpgadeCenterUnlock& centre(int price) {
    auto batch = scene().batch();
    Object& o = scene().create_object("Centre");
    o.add_component<platform::Collider>([](platform::Collider& c) {
      c.set_box({0, 0.5f, 0}, {2.4f, 1, 2.4f});
      c.set_trigger(true);
    });
    Object& locked = scene().create_object("Locked", &o);
    Object& built = scene().create_object("Built", &o);
    // Hidden from the start, so that seeing it active later proves that the payment, or the saved
    // state, brought it up.
    built.set_active(false);
    Object& label = scene().create_object("Label", &o);
    // Parked 30 units away from the pad, so no payment can begin until a test moves the sensor
    // onto it.
    label.add_component<platform::WorldText>();
    // The leader's deposit sensor the centre listens for.
    deposit_ = &body("CashDiposit", {0, 0.3f, -30}, {0.6f, 0.6f, 0.6f}, true);
    return o.add_component<UpgadeCenterUnlock>([&](UpgadeCenterUnlock& u) {
      u.CabinNamePP = "Centre";
      u.PriceRecruite = price;
      u.cabinObject = &locked;
      u.cabinObject2 = &built;
      u.PriceTxt = &label;
    });
  }
  Object* deposit_ = nullptr;
};

TEST_F(CentrePad, APartialPaymentTakesEveryWholeCoinOneABillAndARestartAsksTheFullPrice) {
  WalletCoins(37.5f);
  UpgadeCenterUnlock& pad = centre(100);
  frames(2);
  // Raised by 0.3 to sit inside the pad's trigger box, which reaches from the ground to a height
  // of 1.
  deposit_->set_position(pad.object().position() + Vec3(0, 0.3f, 0));
  // One coin a step (the last step also drops the half coin).
  int steps = 0;
  float before = WalletCoins();
  for (int i = 0; i < 120; ++i) {
    frames(1);
    const float now = WalletCoins();
    if (now < before) {
      ++steps;
      // The widest step is the last one: 36 steps take one coin each, and the 37th takes the
      // remaining 1.5.
      EXPECT_LE(before - now, 1.5f);
    }
    before = now;
  }
  EXPECT_EQ(steps, 37);
  // PriceRecruite itself counts down as coins arrive, 100 - 37 = 63, and the label follows it.
  EXPECT_EQ(pad.PriceRecruite, 63);
  EXPECT_FLOAT_EQ(WalletCoins(), 0) << "the half coin goes with the payment";
  EXPECT_FALSE(pad.isUnlocked);
  EXPECT_EQ(pad.object().find_child("Label")->get_component<platform::WorldText>()->text, "63");

  UpgadeCenterUnlock& again = centre(100);  // the next load's centre
  frames(2);
  EXPECT_EQ(again.PriceRecruite, 100);
}

TEST_F(CentrePad, AFullPaymentBuildsTheCentreAndIsKeptAcrossLoads) {
  WalletCoins(500);
  UpgadeCenterUnlock& pad = centre(100);
  frames(2);
  deposit_->set_position(pad.object().position() + Vec3(0, 0.3f, 0));
  frames(240);
  EXPECT_TRUE(pad.isUnlocked);
  EXPECT_FLOAT_EQ(WalletCoins(), 400);
  EXPECT_EQ(pad.isUnlockedString(), 1);
  EXPECT_EQ(pad.isOpened(), 2);
  EXPECT_EQ(keys::FirstSell.get(), 1);
  EXPECT_FALSE(pad.cabinObject.get()->active_self());
  EXPECT_TRUE(pad.cabinObject2.get()->active_self());

  // Built with the same CabinNamePP and never paid, so its unlocked state can come only from what
  // the first centre saved.
  UpgadeCenterUnlock& again = centre(100);
  frames(2);
  EXPECT_TRUE(again.isUnlocked);
  EXPECT_TRUE(again.cabinObject2.get()->active_self());
}

}  // namespace

namespace {

// The tutorial's steps 5, 7 and 8: an area opened, a cabin built, the centre bought; each points
// the guide arrow at the next step's place and offers what that place stands in.
TEST_F(AreaPad, TheTutorialMovesOnWhenAnAreaOpensACabinIsBuiltAndTheCentreIsBought) {
  WalletCoins(1000);
  keys::IsOpenArea("Area1").set(1);
  area();
  Object& arrow = scene().create_object("TutArrow");
  arrow.set_active(false);
  game_->TutArrow_ = &arrow;
  // Step 7's place stands in the centre, step 8's under the next area's pad.
  Object& centreObject = scene().create_object("Centre");
  // Made without a collider or a locked model for now; both are added further down, just before
  // the centre is to be bought.
  auto& centre = centreObject.add_component<UpgadeCenterUnlock>([](UpgadeCenterUnlock& u) {
    u.CabinNamePP = "Centre";
    u.PriceRecruite = 10;
  });
  Object& place7 = scene().create_object("Place7", &centreObject);
  place7.set_active(false);
  // Kept because the second area() call replaces cabin_, and both cabins are needed below.
  CabinUnlockRecruiter* first = cabin_;
  area("Area2", 90, {20, 0, 0});
  // The marker sits between the cabin and the place and starts hidden, so the last step has to
  // switch on a parent and find the cabin further up.
  Object& marker = scene().create_object("Marker", &cabin_->object());
  marker.set_active(false);
  Object& place8 = scene().create_object("Place8", &marker);
  game_->TutPlaces.assign(10, {});
  game_->TutPlaces[5] = &scene().create_object("Place5");
  game_->TutPlaces[7] = &place7;
  game_->TutPlaces[8] = &place8;
  game_->TutIndx(5);
  frames(2);

  stand_at(first->AreaUnlock.get()->position());
  frames(240);  // the payment, the bills' flight, then the opening's 1.3 s
  EXPECT_EQ(game_->TutIndx(), 6);
  EXPECT_TRUE(arrow.active_self());
  // Finishing step n aims the arrow at TutPlaces[n] while the index moves on to n + 1: here place
  // 5 with index 6.
  EXPECT_EQ(game_->ArrowTarget.get(), game_->TutPlaces[5].get());
  leave();

  // Jumps over step 6 and calls the cabin's unlock directly, so this part does not depend on a
  // payment.
  game_->TutIndx(7);
  first->UnLockNewArea();
  EXPECT_EQ(game_->TutIndx(), 8);
  EXPECT_TRUE(place7.active_self());
  // Place 7 is a child of the centre, so pointing at it also puts the centre up for sale.
  EXPECT_EQ(centre.isOpened(), 1);
  EXPECT_EQ(game_->ArrowTarget.get(), &place7);

  body("CashDiposit", centreObject.position() + Vec3(0, 0.3f, 0), {0.6f, 0.6f, 0.6f}, true);
  centreObject.add_component<platform::Collider>([](platform::Collider& c) {
    c.set_box({0, 0.5f, 0}, {2.4f, 1, 2.4f});
    c.set_trigger(true);
  });
  centre.cabinObject = &scene().create_object("Locked", &centreObject);
  // One second is enough for a price of 10, and the first area's 125 coins leave plenty in the
  // wallet.
  frames(60);
  EXPECT_TRUE(centre.isUnlocked);
  EXPECT_EQ(game_->TutIndx(), 9);
  EXPECT_TRUE(marker.active_self());
  EXPECT_EQ(cabin_->isOpened(), 1) << "the cabin above step 8's place is offered";
  EXPECT_EQ(game_->ArrowTarget.get(), &place8);
}

}  // namespace
