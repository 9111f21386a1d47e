/*
 * Runs a leader through the queen's meal and egg cycle in simulated time and checks what she ate,
 * what she laid and what the text and gauge show. A test builds the leader with feeding_leader,
 * puts copies on the pile with land, then advances the clock and reads the leader's fields. The
 * expected times form a chain: half a second per cube, one second on an empty pile, the egg timer,
 * then the egg's way past c1 into a row. A change to one of these spans shifts the waits that come
 * after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "colony/eggpop.hpp"
#include "colony/queen_controller.hpp"
#include "core/progress_keys.hpp"
#include "leader_fixture.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

using namespace burrow;
using platform::Object;
using platform::Ref;
using platform::Vec3;

namespace {

// The leader with the queen's parts: the pile, the mouth, the egg bag, the way points, an egg
// template and two egg rows.
class QueenFeeding : public burrow_test::LeaderTest {
 protected:
  // The callback fills the leader's fields before its start ants are made. With the default
  // row_slots the two rows hold 10 eggs. timetolayegg is the full timer, which the very first egg
  // does not use.
  PlayerController3D& feeding_leader(int row_slots = 5, float timetolayegg = 2) {
    power(1, 0, 6, 10);
    Object& egg = scene().create_template("Egg");
    egg.add_component<Eggpop>();
    rows_ = &scene().create_object("EggPlacement");
    rows_->set_position({10, 0, 0});
    for (int r = 0; r < 2; ++r)
      scene().create_object("EggRow" + std::to_string(r), rows_)
          .set_local_position({static_cast<float>(r), 0, 0});
    return leader({0, 0, 0}, [&](PlayerController3D& p) {
      p.CubeSellBag = &scene().create_object("CubeSellBag");
      p.AntMouth = &scene().create_object("AntMouth");
      p.AntMouth->set_position({0, 2, -5});
      p.EggBag = &scene().create_object("EggBag");
      Ref<Object>* ways[] = {&p.c1, &p.c2, &p.c3, &p.c4, &p.c5};
      for (int i = 0; i < 5; ++i) {
        *ways[i] = &scene().create_object("c" + std::to_string(i + 1));
        (*ways[i])->set_position({static_cast<float>(i), 1, -3});
      }
      p.EggTemplate = egg.get_component<Eggpop>();
      p.EggPlacement = rows_;
      p.EggRowSlots = row_slots;
      p.timetolayegg = timetolayegg;
      p.QueenAnt = &scene().create_object("Queen").add_component<platform::Animator>();
      p.CubeText = &scene().create_object("CubeText").add_component<platform::UiText>();
      p.EggGauge = &scene().create_object("EggGauge").add_component<platform::UiImage>();
    });
  }

  // A copy that has landed on the pile in the next free slot.
  Object& land(PlayerController3D& p, const std::string& name = "Copy") {
    Object& copy = scene().create_object(name, p.CubeSellBag.get());
    // CubePos hands out a slot and moves the slot counter on, so it is called once per copy. The
    // slot is a local position, so the copy must already be a child of the bag, and it is in place
    // before PileCopyLanded reports it.
    copy.set_local_position(p.CubePos());
    p.PileCopyLanded(Ref<Object>(&copy));
    return copy;
  }

  [[nodiscard]] std::vector<Object*> eggs(int row) const {
    const auto& row_eggs = rows_->child(static_cast<std::size_t>(row))->children();
    return {row_eggs.begin(), row_eggs.end()};
  }
  [[nodiscard]] std::size_t egg_count() const { return eggs(0).size() + eggs(1).size(); }

  Object* rows_ = nullptr;
};

// C is the newest of the three when she starts, so it goes first. D lands during that bite and
// becomes the newest, ahead of B and A. Four cubes are under the need of 5, so no egg follows.
TEST_F(QueenFeeding, EatsTheNewestLandedCopyFirstAndCopiesThatLandWhileSheEats) {
  PlayerController3D& p = feeding_leader();
  std::vector<Ref<Object>> copies;
  for (const char* name : {"A", "B", "C"}) copies.emplace_back(&land(p, name));
  std::vector<std::string> order;
  std::vector<double> taken_at;
  const double start = scene().clock().time;
  bool d_landed = false;
  for (int f = 0; f < 60 * 4; ++f) {
    frames(1);
    if (!d_landed && !order.empty()) {
      copies.emplace_back(&land(p, "D"));  // arrives while the queen eats
      d_landed = true;
    }
    // A copy counts as taken in the first frame it has no parent. This has to be sampled frame by
    // frame, because the copy is destroyed soon after it leaves the pile and its Ref then tests
    // false. The name search keeps a copy in flight from being listed twice.
    for (const auto& c : copies)
      if (c && c->parent() == nullptr &&
          std::find(order.begin(), order.end(), c->name) == order.end()) {
        order.push_back(c->name);
        taken_at.push_back(scene().clock().time - start);
      }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"C", "D", "B", "A"}));
  ASSERT_EQ(taken_at.size(), 4u);
  for (std::size_t i = 1; i < taken_at.size(); ++i)
    EXPECT_NEAR(taken_at[i] - taken_at[i - 1], 0.5, 1.0 / 60 + 1e-9) << "one cube per 0.5 s";
  for (const auto& c : copies) EXPECT_FALSE(c) << "eaten copies are destroyed";
  EXPECT_EQ(p.CubeSellBag->child_count(), 0u);
  EXPECT_EQ(p.cubeSoled, 0);
  EXPECT_EQ(p.a, 0) << "the pile's slots are handed back";
  EXPECT_EQ(p.cubeEaten, 4);
  EXPECT_EQ(p.CubeText->text, "4/5");
  EXPECT_EQ(p.currentQueenState, QueenAntState::IDLE) << "four cubes are short of an egg";
  EXPECT_EQ(egg_count(), 0u);
}

TEST_F(QueenFeeding, AnEatenCopyFliesIntoTheMouth) {
  PlayerController3D& p = feeding_leader();
  Ref<Object> copy(&land(p));
  // At 0.4 s the copy is off the pile and at the mouth but still alive; at 0.6 s, after its
  // half-second bite, it is gone.
  seconds(0.4);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_LT(glm::distance(copy->position(), p.AntMouth->position()), 1e-3f);
  seconds(0.2);
  EXPECT_FALSE(copy);
}

// Seven bites of 0.5 s end at 3.5 s. At 3.4 s the count is already 7, so a cube is counted before
// its bite is over. At 4.6 s the one-second wait is past and the egg timer runs. At 5.7 s it has
// ended, and the text has dropped by the need: 7 - 5 = 2.
TEST_F(QueenFeeding, SevenCubesMakeOneEggAndLeaveTwo) {
  PlayerController3D& p = feeding_leader();
  for (int i = 0; i < 7; ++i) land(p);
  seconds(3.4);
  EXPECT_EQ(p.currentQueenState, QueenAntState::EATING);
  EXPECT_EQ(p.cubeEaten, 7);
  seconds(1.2);  // the pile is empty and a second has passed
  EXPECT_EQ(p.currentQueenState, QueenAntState::LYINGEGG);
  EXPECT_TRUE(p.timerstart);
  EXPECT_TRUE(logged("FirstEgg 1")) << "the very first egg timer runs one second";
  EXPECT_EQ(keys::FirstEgg.get(), 1);
  seconds(1.1);
  EXPECT_EQ(p.CubeText->text, "2/5");
  EXPECT_EQ(p.QueenAnt->current_state(), "Ant_LayEgg");
  seconds(5);
  EXPECT_EQ(egg_count(), 1u);
  EXPECT_EQ(p.currentQueenState, QueenAntState::IDLE);
  EXPECT_EQ(p.cubeEaten, 2);
  EXPECT_FALSE(p.timerstart);
  EXPECT_TRUE(logged("EggRow0 is smallest"));
  const Object* egg = eggs(0).at(0);
  EXPECT_TRUE(egg->get_component<Eggpop>()) << "a copy of the egg template";
  EXPECT_NEAR(egg->local_position().z, 1.2f, 1e-4f);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(egg->local_rotation(), platform::quat_from_euler({90, 0, 180}))),
              1, 1e-5f);
}

// Eggs laid from a number of cubes eaten in one meal: one per need, never two for one.
struct MealCase {
  int cubes;
  std::size_t eggs;
  int left;
};

class QueenMeals : public QueenFeeding, public ::testing::WithParamInterface<MealCase> {};

TEST_P(QueenMeals, AnEggForEveryNeedAndNeverTwoForOne) {
  const MealCase c = GetParam();
  PlayerController3D& p = feeding_leader(5, 2);
  for (int i = 0; i < c.cubes; ++i) land(p);
  int timer_starts = 0;
  bool was_running = false;
  // Counts timer starts by comparing timerstart with the frame before. Forty seconds leave room
  // for the longest case: 14 cubes take 7 s to eat, followed by the wait, two timers and two egg
  // trips.
  for (int f = 0; f < 60 * 40; ++f) {
    frames(1);
    if (p.timerstart && !was_running) ++timer_starts;
    was_running = p.timerstart;
  }
  EXPECT_EQ(egg_count(), c.eggs);
  EXPECT_EQ(static_cast<std::size_t>(timer_starts), c.eggs) << "one egg timer per egg";
  EXPECT_EQ(p.cubeEaten, c.left);
  EXPECT_EQ(p.CubeText->text, std::to_string(c.left) + "/5");
  EXPECT_EQ(p.currentQueenState, QueenAntState::IDLE);
  if (c.eggs) {
    EXPECT_FLOAT_EQ(p.EggGauge->fill_amount(), 0) << "empty since the last egg";
  }
}

// With a need of 5, a meal of 4 is one short, 5 is exact, 10 comes out even after two eggs, and 14
// leaves 14 - 2 × 5 = 4.
INSTANTIATE_TEST_SUITE_P(Meals, QueenMeals,
                         ::testing::Values(MealCase{4, 0, 4}, MealCase{5, 1, 0},
                                           MealCase{10, 2, 0}, MealCase{14, 2, 4}));

// Fifteen cubes make three eggs. Both rows start empty and the tie goes to row 0, then row 1 is
// smaller, then they tie again, so the rows end with two eggs and one.
TEST_F(QueenFeeding, EggsFillTheRowsTurnAboutAndTheGaugeRestartsForEach) {
  PlayerController3D& p = feeding_leader(5, 2);
  for (int i = 0; i < 15; ++i) land(p);
  seconds(7.5 + 1 + 1 + 0.1);  // the meal, the verdict, the first (one-second) timer
  ASSERT_FALSE(p.timerstart);
  seconds(0.415 + 0.5);  // the first egg reaches c1
  EXPECT_NEAR(p.EggGauge->fill_amount(), 0, 0.02f) << "emptied as the egg reached c1";
  EXPECT_TRUE(p.timerstart) << "ten cubes still eaten: the next timer starts at once";
  // The second timer began about when the first egg reached c1, so one more second is half of its
  // 2 s. The tolerance of 0.03 stands for 0.06 s of that timer.
  seconds(1.0);
  EXPECT_NEAR(p.EggGauge->fill_amount(), 0.5f, 0.03f) << "halfway through a 2 s timer";
  seconds(20);
  ASSERT_EQ(eggs(0).size(), 2u);
  ASSERT_EQ(eggs(1).size(), 1u);
  EXPECT_NEAR(eggs(0)[0]->local_position().z, 1.2f, 1e-4f);
  EXPECT_NEAR(eggs(1)[0]->local_position().z, 1.2f, 1e-4f);
  EXPECT_NEAR(eggs(0)[1]->local_position().z, -0.3f, 1e-4f);
  EXPECT_EQ(p.cubeEaten, 0);
  EXPECT_EQ(p.currentQueenState, QueenAntState::IDLE);
}

// The cubes pay for three eggs, but there are two slots. Two eggs use 10 cubes; the last 5 stay
// counted until a slot opens, which is why the text still reads 5/5.
TEST_F(QueenFeeding, FullRowsHoldTheEggBackUntilASlotFrees) {
  PlayerController3D& p = feeding_leader(1, 2);  // two rows of one slot
  for (int i = 0; i < 15; ++i) land(p);
  seconds(30);
  EXPECT_EQ(egg_count(), 2u);
  EXPECT_EQ(p.cubeEaten, 5) << "the third egg's cubes wait with it";
  EXPECT_EQ(p.CubeText->text, "5/5");
  EXPECT_EQ(p.currentQueenState, QueenAntState::LYINGEGG);
  const std::vector<std::string> lines = log_texts();
  const auto full = std::count(lines.begin(), lines.end(),
                               "The egg rows are full: the next egg waits for a free slot");
  EXPECT_EQ(full, 1) << "one line for the whole wait";

  Object& waiting = land(p);
  seconds(2);
  EXPECT_EQ(waiting.parent(), p.CubeSellBag.get()) << "no meal while an egg is due";

  // Nothing tells the queen about the free slot; destroying the egg is enough to end her wait.
  scene().destroy(*eggs(1)[0]);  // hatched
  seconds(5);
  EXPECT_EQ(eggs(1).size(), 1u) << "the egg went to the freed slot";
  EXPECT_NEAR(eggs(1)[0]->local_position().z, 1.2f, 1e-4f);
  seconds(2);
  EXPECT_EQ(p.cubeEaten, 1) << "back to idle, the waiting cube is eaten";
  EXPECT_EQ(p.cubeSoled, 0);
}

TEST_F(QueenFeeding, AQueenWithoutEggRowsKeepsHerEggWithOneLine) {
  PlayerController3D& p = feeding_leader();
  // Walks a copy of the child list, since destroying a row may change the list it sits in.
  for (Object* row : Object::Children(rows_->children())) scene().destroy(*row);
  for (int i = 0; i < 5; ++i) land(p);
  seconds(12);
  EXPECT_EQ(p.cubeEaten, 5);
  EXPECT_EQ(p.currentQueenState, QueenAntState::LYINGEGG);
  const std::vector<std::string> lines = log_texts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "The queen has no egg rows: the next egg waits for one"),
            1);
}

TEST_F(QueenFeeding, TheFirstSettledEggShowsItsTutorialMarkerOnlyAtThatStep) {
  std::vector<Object*> arrows;
  // The markers start hidden, so an active one was switched on during the test. The first egg
  // settles at step 3 and shows none; the second settles at step 2 and shows arrow 2.
  for (int i = 0; i < 4; ++i) {
    arrows.push_back(&scene().create_object("TutArrow" + std::to_string(i)));
    arrows.back()->set_active(false);
    game_->TutArrow.emplace_back(arrows.back());
  }
  game_->TutIndx(3);
  PlayerController3D& p = feeding_leader();
  for (int i = 0; i < 5; ++i) land(p);
  seconds(8);
  ASSERT_EQ(egg_count(), 1u);
  EXPECT_FALSE(arrows[2]->active_self()) << "past the egg's step";
  game_->TutIndx(2);
  for (int i = 0; i < 5; ++i) land(p);
  seconds(8);
  ASSERT_EQ(egg_count(), 2u);
  EXPECT_TRUE(arrows[2]->active_self()) << "the egg's marker, once it lies in its row";
  EXPECT_FALSE(arrows[1]->active_self());
}

// The saved count decides the timer's length: with 1 stored beforehand, this egg is the second and
// gets the full 2 s. The timer starts about 3.5 s in, so the last two checks fall near 1.6 s and
// 2.2 s of it, on either side of its end.
TEST_F(QueenFeeding, ALaterEggTimerRunsTheFullTime) {
  store().set_int("FirstEgg", 1);
  PlayerController3D& p = feeding_leader(5, 2);
  for (int i = 0; i < 5; ++i) land(p);
  seconds(2.5 + 1.1);
  EXPECT_TRUE(logged("FirstEgg 2"));
  seconds(1.5);
  EXPECT_TRUE(p.timerstart) << "1.5 s into a 2 s timer";
  seconds(0.6);
  EXPECT_FALSE(p.timerstart);
}

// Without a template the five cubes are still spent and the laying still ends. If she stayed in
// LYINGEGG instead, the sixth copy would lie on the pile uneaten.
TEST_F(QueenFeeding, WithoutAnEggTemplateTheQueenStillGoesBackToEating) {
  PlayerController3D& p = feeding_leader();
  p.EggTemplate = nullptr;
  for (int i = 0; i < 5; ++i) land(p);
  seconds(10);
  EXPECT_EQ(egg_count(), 0u);
  EXPECT_EQ(p.cubeEaten, 0);
  EXPECT_EQ(p.currentQueenState, QueenAntState::IDLE);
  land(p);
  seconds(1);
  EXPECT_EQ(p.cubeEaten, 1);
}

TEST_F(QueenFeeding, AQueenUpgradeMovesTierNeedAndCounterTogether) {
  PowerSettings& shop = power(1, 0, 6, 10);
  shop.startingPriceQueenPower = 5;
  shop.startingQueenPowerCount = 1;
  shop.maxQueenPowerCount = 3;
  wallet_->TotalGems(20);
  Object& q = scene().create_object("Queen");
  Object& model = scene().create_object("Model", &q);
  model.set_local_scale(Vec3(2));
  Object& two = scene().create_object("Crown2", &q);
  Object& three = scene().create_object("Crown3", &q);
  QueenController& queen = q.add_component<QueenController>([&](QueenController& c) {
    c.QueenModel = &model;
    c.UpgradeObj.TwoTire = {&two};
    c.UpgradeObj.ThreeTire = {&three};
  });
  PlayerController3D& p = leader({0, 0, 0}, [&](PlayerController3D& l) {
    l.CubeText = &scene().create_object("CubeText").add_component<platform::UiText>();
  });
  // Writing the field does not redraw the text, so it keeps its start value until the next upgrade
  // shows the 2 against the new need.
  p.cubeEaten = 2;
  EXPECT_EQ(p.CubeText->text, "0/5") << "set when the leader starts";
  shop.OnPressQueenAntUpgrade();
  EXPECT_EQ(QueenController::Tier(), 2);
  EXPECT_EQ(QueenController::CubeNeedCount(), 4);
  EXPECT_EQ(p.CubeText->text, "2/4");
  EXPECT_TRUE(two.active_self());
  EXPECT_FALSE(three.active_self());
  shop.OnPressQueenAntUpgrade();
  EXPECT_EQ(QueenController::Tier(), 3);
  EXPECT_EQ(QueenController::CubeNeedCount(), 3);
  EXPECT_EQ(p.CubeText->text, "2/3");
  EXPECT_FALSE(two.active_self());
  EXPECT_TRUE(three.active_self());
  // 1.1025 is 1.05 × 1.05, one factor for each of the two upgrades, so the configured scale of 2
  // ends at 2.205.
  EXPECT_NEAR(model.local_scale().x, 2 * 1.1025f, 1e-5f)
      << "grown from the configured scale, as a fresh start at tier 3 shows it";
  EXPECT_EQ(queen.QueenScale, model.local_scale());
}

}  // namespace
