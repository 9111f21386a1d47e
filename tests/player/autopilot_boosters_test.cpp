// The built-in player's rock and booster errands, on the game's own scene and levels.

#include <gtest/gtest.h>


#include "economy/booster.hpp"
#include "levels/level_details.hpp"
#include "levels/rock_item.hpp"
#include "player/autopilot.hpp"
#include "player/autopilot_errands.hpp"
#include "player/player_controller.hpp"
#include "support/game_scene.hpp"

namespace {

using namespace burrow;

// The game scene at `level`, the tutorial done, with a trail of `ants` and the built-in player
// running only `errand`.
class BoosterErrands : public burrow_test::GameSceneTest {
 protected:
  void load(int level, int ants, const AutopilotErrand& errand) {
    store().set_int("isTutorialDone", 1);
    store().set_int("CurrentLevelIndex", level);
    store().set_int("AntRecruiteCount", ants);
    GameSceneTest::load();
    if (HasFatalFailure()) return;
    errands_[0] = errand;
    pilot_ = &scene().create_object("Autopilot").add_component<Autopilot>();
    pilot_->SetErrands(errands_);
  }
  void run_until(double t) {
    while (scene().clock().time < t - 1e-9) frames(1);
  }

  AutopilotErrand errands_[1] = {{"", nullptr, nullptr}};
  Autopilot* pilot_ = nullptr;
};

TEST_F(BoosterErrands, TheBuiltInPlayerLoopsRoundTheNearestRockUntilItBreaks) {
  load(1, 12, {"rock", RockLoopWhere, nullptr});
  frames(1);
  EXPECT_FALSE(RockLoopWhere()) << "12 from the start, the nearest rock waits until digging comes by";
  PlayerController3D::Instance->object().set_position({4, 0, 3});
  run_until(0.5);
  ASSERT_EQ(pilot_->phase(), Autopilot::Phase::Errand);
  // The level's rocks; the one nearest the start is the one it goes for.
  const auto& rocks = LevelDetails::Instance->roundClipperObjects;
  ASSERT_EQ(rocks.size(), 3u);
  const platform::Ref<platform::Object> first = rocks[0];
  RockItem* rock = first->get_component<RockItem>();
  ASSERT_EQ(rock->Health, 3);
  // Each lap closes a loop of its own: a circle the leader settles into would rest it on one
  // follower, and the rock would crack once and then stand.
  while (scene().clock().time < 40 && first && !first->destroy_pending() && rock->Health > 0)
    frames(1);
  EXPECT_TRUE(!first || first->destroy_pending() || rock->Health == 0)
      << "the rock still stands after 40 s, health " << rock->Health;
  for (const auto& other : rocks) {
    if (!other) continue;
    if (other != first) {
      EXPECT_EQ(other->get_component<RockItem>()->Health, 3);
    }
  }
}

TEST_F(BoosterErrands, TheBuiltInPlayerStepsOnAStandAndTakesItsBooster) {
  load(2, 4, {"stand", BoosterStandWhere, BoosterStandAt});
  run_until(0.5);
  ASSERT_EQ(pilot_->phase(), Autopilot::Phase::Errand);
  const Booster& booster = *Booster::Instance;
  while (scene().clock().time < 20 && !booster.isMagnetOn) frames(1);
  EXPECT_TRUE(booster.isMagnetOn);
  frames(1);
  // The free stand is gone; the ones hidden in rocks wait inactive: nothing left to do.
  EXPECT_FALSE(BoosterStandWhere());
  EXPECT_NE(pilot_->phase(), Autopilot::Phase::Errand);
}

TEST_F(BoosterErrands, NoRockErrandForATrailTooShortToCloseALoop) {
  load(1, 4, {"rock", RockLoopWhere, nullptr});
  run_until(0.5);
  EXPECT_FALSE(RockLoopWhere());
  EXPECT_NE(pilot_->phase(), Autopilot::Phase::Errand);
}

}  // namespace
