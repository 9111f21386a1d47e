/*
 * Checks the way of carried copies from the trail ants to the pile, the coins they bring, and the
 * bills that land in the cash stacks. A delivery starts when the leader enters an object tagged
 * SellCabin; each copy then leaves its ant, is paid as it takes off and is counted once it lies on
 * the pile. The queen is held in her laying state throughout, so the pile does not shrink under
 * the checks.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "economy/doller.hpp"
#include "leader_fixture.hpp"
#include "platform/audio/sounds.hpp"

using namespace burrow;
using platform::Object;
using platform::Vec3;

namespace {

class Selling : public burrow_test::LeaderTest {
 protected:
  // The leader fixture installs the engine systems, Sounds among them.
  Selling() : sounds_(*scene().system<platform::Sounds>()) {}
  // `per_ant` carried copies on each trail ant, priced 1, 2, 3, ...
  PlayerController3D& loaded_leader(int ants, int per_ant, float wait = 0.1f) {
    // The bag is filled ant by ant, in the order of allAnt, and prices run on across ants: with 2
    // ants and 3 copies each, the second ant carries 4, 5 and 6. The delivery times expected below
    // depend on this grouping.
    power(ants, per_ant, 6, 10);
    PlayerController3D& p = leader({0, 0, 0}, [&](PlayerController3D& l) {
      l.WaitTimeSelling = wait;
      l.CubeSellBag = &scene().create_object("CubeSellBag");
      l.CashBlast = &scene().create_template("CashBlast");
      // The queen is busy laying, so the pile keeps what lands on it.
      l.currentQueenState = QueenAntState::LYINGEGG;
    });
    int price = 1;
    for (const auto& ant : p.allAnt) {
      for (int j = 0; j < per_ant; ++j) {
        Object& copy = scene().create_object("Copy", ant->StackParent.get());
        copy.add_component<ItemDummy>(
            [&](ItemDummy& d) { d.priceForCube = static_cast<float>(price++); });
        p.BagObjects.emplace_back(&copy);
      }
    }
    return p;
  }
  Object& sell_place() {
    Object& o = scene().create_object("SellPlace");
    o.tag = "SellCabin";
    return o;
  }
  platform::Sounds& sounds_;
};

TEST_F(Selling, CopiesLeaveOneByOneNeighbouringAntsTogether) {
  PlayerController3D& p = loaded_leader(2, 3);
  std::vector<Object*> copies;
  // The pointers are saved first because the delivery empties BagObjects. They stay valid since
  // nothing eats the copies.
  for (const auto& c : p.BagObjects) copies.push_back(c.get());
  const double start = scene().clock().time;
  p.PTriggerEnter(sell_place());
  EXPECT_TRUE(p.isSelling);
  std::map<Object*, double> left;
  double ended = -1;
  for (int f = 0; f < 60; ++f) {
    frames(1);
    const double t = scene().clock().time - start;
    for (Object* c : copies)
      if (c->parent() == p.CubeSellBag.get() && !left.count(c)) left[c] = t;
    if (!p.isSelling && ended < 0) ended = t;
  }
  // Copy j of ant i, both from 0, leaves at 0.1 × (1 + i + j). The second ant starts one wait
  // after the first, so its first copy goes together with the first ant's second at 0.2 s.
  const std::vector<double> expected = {0.1, 0.2, 0.3, 0.2, 0.3, 0.4};
  for (std::size_t i = 0; i < copies.size(); ++i) {
    ASSERT_TRUE(left.count(copies[i])) << i;
    EXPECT_NEAR(left[copies[i]], expected[i], 1.0 / 60 + 1e-9) << "copy " << i;
  }
  EXPECT_NEAR(ended, 0.7, 1.0 / 60 + 1e-9) << "0.1 × 3 + 0.1 × 4";
  EXPECT_TRUE(p.BagObjects.empty());
  EXPECT_FALSE(p.isBagFull);
}

// The two copies cost 1 and 2 and leave the ant at 0.1 s and 0.2 s; each takes off one wait later.
// So 0.15 s shows no pay, 0.25 s shows 1 coin and 0.35 s shows 1 + 2 = 3. The later checks make
// sure that landing adds to cubeSoled but pays nothing more.
TEST_F(Selling, PaysEachPriceAsTheFlightStartsAndCountsTheCopyWhenItLands) {
  levels_->CoinValueUpdate = 3;
  PlayerController3D& p = loaded_leader(1, 2);
  const float coins = wallet_->TotalCoins();
  Object& place = sell_place();
  p.PTriggerEnter(place);
  p.PTriggerEnter(place);  // still delivering: no second delivery
  seconds(0.15);
  EXPECT_FLOAT_EQ(wallet_->TotalCoins(), coins) << "off the ant at 0.1 s, flying at 0.2 s";
  EXPECT_EQ(sounds_.plays("Sale"), 0);
  seconds(0.1);
  EXPECT_FLOAT_EQ(wallet_->TotalCoins(), coins + 1) << "the first copy (price 1) flies";
  EXPECT_FLOAT_EQ(levels_->currentCoin, 3) << "level progress counts CoinValueUpdate";
  EXPECT_EQ(p.cubeSoled, 0);
  seconds(0.1);
  EXPECT_FLOAT_EQ(wallet_->TotalCoins(), coins + 3);
  seconds(1.3);
  EXPECT_EQ(p.cubeSoled, 2);
  EXPECT_FLOAT_EQ(wallet_->TotalCoins(), coins + 3) << "each copy paid once";
  EXPECT_EQ(sounds_.plays("Sale"), 2) << "with one sound each";
  EXPECT_EQ(p.CubeSellBag->child_count(), 2u);
  EXPECT_EQ(p.CubeSellBag->child(0)->local_position(), Vec3(1.4f, 1.4f, 0));
  EXPECT_NEAR(p.CubeSellBag->child(1)->local_position().x, 1.05f, 1e-5f);
}

TEST_F(Selling, PileSlotsRunNineByNineThenANewLayer) {
  PlayerController3D& p = loaded_leader(1, 0);
  std::vector<Vec3> slots;
  for (int s = 0; s < 82; ++s) slots.push_back(p.CubePos());
  auto near = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-5f; };
  EXPECT_TRUE(near(slots[0], {1.4f, 1.4f, 0}));
  EXPECT_TRUE(near(slots[8], {-1.4f, 1.4f, 0}));
  EXPECT_TRUE(near(slots[10], {1.05f, 1.05f, 0}));
  EXPECT_TRUE(near(slots[80], {-1.4f, -1.4f, 0}));
  EXPECT_TRUE(near(slots[81], {1.4f, 1.4f, 0.25f}));
  EXPECT_EQ(p.a, 82);
  EXPECT_TRUE(logged("SellPos->(1.40, 1.40, 0.00)"));
}

TEST_F(Selling, BillsLandOnTheSmallestStackAndPayWhenCollected) {
  PlayerController3D& p = loaded_leader(1, 0);
  Object& bill = scene().create_template("Bill");
  bill.add_component<Doller>();
  Object& box = scene().create_object("CashBox");
  Object& first = scene().create_object("Stack1", &box);
  Object& second = scene().create_object("Stack2", &box);
  p.CashTemplate = &bill;
  p.CashBox = &box;
  const Vec3 ways[] = {{5, 0, 0}, {5, 2, 0}, {-3, 2, 0}, {-3, 2, 3}};
  platform::Ref<Object>* fields[] = {&p.c1, &p.c2, &p.c3, &p.c4};
  for (int i = 0; i < 4; ++i) {
    *fields[i] = &scene().create_object("Way");
    (*fields[i])->set_position(ways[i]);
  }

  p.start_sequence(p.IECreateCash(25.5f));
  p.start_sequence(p.IECreateCash(4.5f));
  // The first bill's path: to c2, then from c3 to c4, never back at c2 once it reached c3.
  bool at_c3 = false;
  for (int f = 0; f < 156; ++f) {
    frames(1);
    const Object* b = scene().find("Bill");
    // A bill gets a parent when it lands in a stack, so its path is checked just while it has
    // none.
    if (!b || b->parent()) continue;
    const Vec3 at = b->position();
    if (glm::distance(at, ways[2]) < 0.3f) at_c3 = true;
    if (at_c3) {
      EXPECT_GT(glm::distance(at, ways[1]), 0.5f) << "frame " << f;
    }
  }
  EXPECT_TRUE(at_c3);
  ASSERT_EQ(first.child_count(), 1u);
  ASSERT_EQ(second.child_count(), 1u) << "the second bill chose after the first had landed";
  EXPECT_TRUE(logged("Stack1 is smallest"));
  EXPECT_TRUE(logged("Stack2 is smallest"));
  Doller* paid = first.child(0)->get_component<Doller>();
  ASSERT_NE(paid, nullptr);
  EXPECT_TRUE(paid->Placed);
  EXPECT_FLOAT_EQ(paid->Price, 25.5f);
  EXPECT_FLOAT_EQ(ui_->CashValue, 30);

  const float coins = wallet_->TotalCoins();
  p.CollectCashThis(paid->object());
  EXPECT_FLOAT_EQ(wallet_->TotalCoins(), coins + 25.5f);
  // The price is paid at once, but the bill leaves its stack by the next frame.
  frames(1);
  EXPECT_EQ(first.child_count(), 0u);
}

}  // namespace
