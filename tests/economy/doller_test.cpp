/*
 * Lays cash bills in the scene and checks how their price reaches the wallet. A touch by a
 * CashCollect body is banked only when a leader exists, who also destroys the bill, while Move and
 * CoinAdd bank without one, using the level manager's coin value. The collector starts 20 units
 * from the bill, and walk_over brings the two together for three frames. The timings count sixty
 * frames to the second.
 */
#include <gtest/gtest.h>

#include "economy/cabin_cash_out.hpp"
#include "economy/doller.hpp"
#include "economy_scene.hpp"
#include "platform/scene/scene.hpp"
#include "player/player_controller.hpp"

using namespace burrow;
using platform::Object;
using platform::Ref;
using platform::Vec3;

namespace {

class CashBill : public burrow_test::EconomyScene {
 protected:
  // A bill lying at the origin: a trigger box with a kinematic body, as a cash stack holds it.
  Doller& bill(float price, bool placed) {
    Object& o = body("Cash", {0, 0, 0}, {0.5f, 0.1f, 0.5f}, true);
    return o.add_component<Doller>([&](Doller& d) {
      d.Price = price;
      d.Placed = placed;
    });
  }
  // The leader's cash collector, far away until it walks over the bill.
  Object& collector(const std::string& tag = "CashCollect") {
    return body(tag, {20, 0, 0}, {1, 1, 1});
  }
  void walk_over(Object& c) {
    c.set_position({0, 0, 0});
    frames(3);
  }
  void leader() { scene().create_object("Leader").add_component<PlayerController3D>(); }
};

TEST_F(CashBill, ACollectorTakesOnlyALandedBill) {
  const struct {
    const char* what;
    bool placed;
    const char* tag;
    bool collected;
  } cases[] = {
      {"landed", true, "CashCollect", true},
      {"still flying", false, "CashCollect", false},
      {"another body", true, "Player", false},
  };
  leader();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, or the first case's "Collect Cash" line would also count for the
    // cases that must ignore the bill.
    log_.clear();
    const float coins = wallet_->TotalCoins();
    // The Ref turns empty once its object is destroyed, so it tells afterwards whether the bill is
    // gone.
    Ref<Object> b(&bill(25, c.placed).object());
    Object& by = collector(c.tag);
    frames(1);
    walk_over(by);
    EXPECT_EQ(logged("Collect Cash"), c.collected);
    EXPECT_EQ(wallet_->TotalCoins(), c.collected ? coins + 25 : coins);
    EXPECT_EQ(static_cast<bool>(b), !c.collected) << "the leader destroys a collected bill";
    if (b) {
      EXPECT_EQ(b->position(), Vec3(0, 0, 0)) << "an ignored bill stays where it is";
      scene().destroy(*b);
    }
    scene().destroy(by);
    frames(1);
  }
}

TEST_F(CashBill, WithoutALeaderTheTouchIsOnlyLogged) {
  const float coins = wallet_->TotalCoins();
  Ref<Object> b(&bill(25, true).object());
  Object& by = collector();
  frames(1);
  walk_over(by);
  EXPECT_TRUE(logged("Collect Cash"));
  EXPECT_TRUE(b);
  EXPECT_EQ(wallet_->TotalCoins(), coins);
}

TEST_F(CashBill, CoinAddMultipliesByTheLevelsCoinValue) {
  Doller& d = bill(0, false);
  frames(1);
  levels_->CoinValueUpdate = 3;
  levels_->currentCoin = 4;
  wallet_->TotalCoins(100);
  // 2.5 times a coin value of 3 is 7.5, added to both the wallet and the level's own count: 100
  // becomes 107.5 and 4 becomes 11.5. The bill's Price of 0 plays no part.
  d.CoinAdd(2.5f);
  EXPECT_FLOAT_EQ(wallet_->TotalCoins(), 107.5f);
  EXPECT_FLOAT_EQ(levels_->currentCoin, 11.5f);

  // No level manager: no multiplier, nothing banked.
  scene().destroy(levels_->object());
  frames(1);
  d.CoinAdd(2.5f);
  EXPECT_FLOAT_EQ(wallet_->TotalCoins(), 107.5f);
}

TEST_F(CashBill, MoveShrinksBanksAndGoesLater) {
  Doller& d = bill(4, true);
  Ref<Object> b(&d.object());
  frames(1);
  levels_->CoinValueUpdate = 2;
  wallet_->TotalCoins(50);
  // Puts the raw price of 4 on the counter. Move takes the same 4 off again although it banks 4 ×
  // 2 = 8 coins, so the counter ends at 0 and the wallet at 58.
  ui_->CashHandle(4);  // the bill was counted when it landed
  const Vec3 target{3, 0, 6};

  d.Move(target);
  frames(30);
  EXPECT_GT(b->local_scale().x, 0.0f);
  EXPECT_LT(b->local_scale().x, 1.0f);
  EXPECT_FLOAT_EQ(wallet_->TotalCoins(), 50) << "banked only when the shrink ends";
  frames(30);  // 1 s
  EXPECT_EQ(b->local_scale(), Vec3(0, 0, 0));
  EXPECT_EQ(b->position(), target);
  EXPECT_FLOAT_EQ(wallet_->TotalCoins(), 58) << "the price times the multiplier";
  EXPECT_FLOAT_EQ(levels_->currentCoin, 8);
  EXPECT_FLOAT_EQ(ui_->CashValue, 0) << "taken off the pile's counter";
  // Checks at 84 and 96 frames bracket the moment of destruction, so the test does not hang on one
  // exact frame.
  frames(84);  // 1.4 s later
  EXPECT_TRUE(b);
  frames(12);  // 1.6 s later
  EXPECT_FALSE(b);
}

TEST_F(CashBill, CollectCashLetsTheBodyFallForATenthOfASecond) {
  Doller& d = bill(1, true);
  auto& rb = *d.object().get_component<platform::Rigidbody>();
  frames(1);
  d.CollectCash({9, 9, 9});
  EXPECT_FALSE(rb.is_kinematic);
  // Three frames are 0.05 s, still within the fall; four more make about 0.117 s, just past its
  // end.
  frames(3);
  EXPECT_FALSE(rb.is_kinematic);
  EXPECT_LT(d.object().position().y, 0.0f) << "it fell";
  frames(4);  // past 0.1 s
  EXPECT_TRUE(rb.is_kinematic);
  const float held = d.object().position().y;
  frames(10);
  EXPECT_FLOAT_EQ(d.object().position().y, held);
  EXPECT_FLOAT_EQ(d.object().position().x, 0) << "the target is not used";
}

TEST_F(CashBill, BillsAndCashOutCabinsComeFromSceneFiles) {
  // The cabin refers to ids declared after it, so references have to resolve whatever the order in
  // the list. The bill leaves Placed out to show its default.
  const platform::LoadResult r = load(R"({"objects": [
    {"name": "Bill", "tag": "Cash", "components": [{"type": "Doller", "Price": 2.5}]},
    {"name": "Cabin", "tag": "Cabin", "components": [{"type": "CabinCashOut",
      "CashTarget": {"ref": "target"}, "ShopAnimatedObject": {"ref": "model"}}]},
    {"id": "target", "name": "CashTarget"},
    {"id": "model", "name": "Model"}
  ]})");
  ASSERT_TRUE(r.ok()) << r.error_text();
  const Doller& d = *r.roots[0]->get_component<Doller>();
  EXPECT_FLOAT_EQ(d.Price, 2.5f);
  EXPECT_FALSE(d.Placed) << "a bill lands before it can be collected";
  const auto& out = *r.roots[1]->get_component<CabinCashOut>();
  EXPECT_EQ(out.CashTarget.get(), r.roots[2]);
  EXPECT_EQ(out.ShopAnimatedObject.get(), r.roots[3]);
}

}  // namespace
