// The game's own scene with its first levels, the worker centre found open: the worker ants
// made from the shipped template collect the level's apples and sell them while the leader
// stands still.

#include <gtest/gtest.h>

#include <string>

#include "core/score_manager.hpp"
#include "levels/level_manager.hpp"
#include "economy/ai_power_settings.hpp"
#include "player/autopilot.hpp"
#include "player/player_controller.hpp"
#include "support/game_scene.hpp"
#include "workers/ai_ant_bot.hpp"
#include "workers/ai_manager.hpp"

using namespace burrow;

namespace {

class WorkersAtPlay : public burrow_test::GameSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  WorkersAtPlay() {
    // These values go into the store ahead of load(), so the scene starts up with the tested
    // level, two workers and a finished tutorial.
    store().set_int("CurrentLevelIndex", GetParam());
    store().set_int("AntAntWorkerCount", 2);
    store().set_int("isTutorialDone", 1);
    load();
  }
};

TEST_P(WorkersAtPlay, WorkersAloneEarnCoins) {
  frames(1);
  AIManager* workers = AIManager::Instance.get();
  ScoreManager* wallet = ScoreManager::Instance.get();
  PlayerController3D* leader = PlayerController3D::Instance.get();
  ASSERT_NE(workers, nullptr);
  ASSERT_NE(wallet, nullptr);
  ASSERT_NE(leader, nullptr);
  ASSERT_NE(LevelManager::Instance->LoadedLevel(), nullptr);
  // Shows that the stored index really chose the level: parameter 3 must give "Level3".
  EXPECT_EQ(LevelManager::Instance->LoadedLevel()->name, "Level" + std::to_string(GetParam()));
  // Both baselines are read before SetUp() brings in the workers, so the later checks measure only
  // what changes from here on.
  const float coins = wallet->TotalCoins();
  const platform::Vec3 stands = leader->object().position();
  workers->SetUp();  // as the worker centre's pad does when it is found bought
  ASSERT_EQ(workers->bots.size(), 2u);
  frames(60 * 60);
  EXPECT_GT(wallet->TotalCoins(), coins) << "the workers sold cubes";
  EXPECT_GT(LevelManager::Instance->currentCoin, 0) << "and the level progress counts them";
  // An empty bag and an unmoved leader together rule out the leader as the source of the coins.
  EXPECT_TRUE(leader->BagObjects.empty());
  EXPECT_LT(glm::length(leader->object().position() - stands), 0.01f) << "the leader never moved";
  for (const auto& bot : workers->bots) {
    ASSERT_TRUE(bot);
    EXPECT_GT(bot->object().position().y, -1) << "on the ground";
  }
}

TEST_P(WorkersAtPlay, TheBuiltInPlayerSpendsAtTheWorkerShopWhileWorkersWork) {
  frames(1);
  AIManager* workers = AIManager::Instance.get();
  AIPowerSettings* shop = AIPowerSettings::Instance.get();
  ASSERT_NE(workers, nullptr);
  ASSERT_NE(shop, nullptr);
  auto& pilot = scene().create_object("Autopilot").add_component<Autopilot>();
  frames(30);
  // errand() may be null, so it is tested before its name is read; std::string makes the
  // comparison go by text, not by pointer.
  EXPECT_TRUE(pilot.errand() == nullptr || std::string(pilot.errand()->name) != "worker shop")
      << "no workers yet: no visit";
  workers->SetUp();
  bool visited = false;
  // The stored count starts at 2, so the loop ends at the first purchase or gives up after 3600
  // frames.
  for (int f = 0; f < 60 * 60 && shop->AntAntWorkerCount() < 3; ++f) {
    frames(1);
    // Sampled after every frame and latched, because the errand may already have changed when the
    // loop ends.
    visited = visited || (pilot.errand() && std::string(pilot.errand()->name) == "worker shop");
  }
  EXPECT_TRUE(visited);
  EXPECT_GE(shop->AntAntWorkerCount(), 3) << "it bought a worker";
  // The purchase must also reach the manager: a count of 3 needs three bots.
  EXPECT_EQ(workers->bots.size(), static_cast<std::size_t>(shop->AntAntWorkerCount()));
}

INSTANTIATE_TEST_SUITE_P(Levels, WorkersAtPlay, ::testing::Values(1, 2, 3, 4));

}  // namespace
