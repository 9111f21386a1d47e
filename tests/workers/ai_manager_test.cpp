/*
 * Tests how the worker manager makes its workers from the saved or starting count, passes upgrades
 * on to them and hands out cubes. Tests that make workers set up the level, the leader and the
 * upgrade settings first, run a frame and then call SetUp() by hand. Saved counts are written
 * before any of these exist. The bots list is what ties a worker to its manager: purchases reach
 * the workers in it and no others.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/store/progress_store.hpp"
#include "worker_fixture.hpp"

using namespace burrow;
using platform::Object;
using platform::Vec3;

namespace {

class WorkerManager : public burrow_test::WorkerTest {
 protected:
  // Needs level() to have run, with more than i spawn points.
  Vec3 spawn(std::size_t i) const { return LevelDetails::Instance->aiBotInstTrans[i]->position(); }
};

TEST_F(WorkerManager, MakesTheSavedNumberOfWorkersOnceAtTheirSpawnPoints) {
  // As after two purchases and a restart: the count comes from the save.
  store().set_int("AntAntWorkerCount", 3);
  level(4);
  far_leader();
  // The starting count is 1 but the save says 3, so the three workers below show that the saved
  // count wins.
  power_settings(1);
  AIManager& m = manager(worker_template());
  frames(1);
  m.SetUp();
  m.SetUp();  // the centre's pad again: still one set
  ASSERT_EQ(m.bots.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(m.bots[i]);
    EXPECT_EQ(m.bots[i]->BotId, static_cast<int>(i));
    EXPECT_LT(flat_distance(m.bots[i]->object().position(), spawn(i)), 1e-4f);
  }
  EXPECT_TRUE(logged("CreateAiBots : 3"));
  EXPECT_EQ(warnings(), 0) << warning_texts();
  // Nothing to collect: each rests at its own spawn point.
  frames(70);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(m.bots[i]->currentstateIndex, AiAntBot::kResting);
    EXPECT_EQ(m.bots[i]->target.get(), LevelDetails::Instance->aiBotInstTrans[i].get());
  }
}

TEST_F(WorkerManager, WorkersBeyondTheSpawnPointsShareThemAfterOneWarning) {
  store().set_int("AntAntWorkerCount", 5);
  level(2);
  far_leader();
  power_settings(1);
  AIManager& m = manager(worker_template());
  frames(1);
  m.SetUp();
  ASSERT_EQ(m.bots.size(), 5u);
  // The spawn points are used in turn: with two of them, worker 2 is back at point 0 and worker 3
  // at point 1.
  EXPECT_LT(flat_distance(m.bots[2]->object().position(), spawn(0)), 1e-4f);
  EXPECT_LT(flat_distance(m.bots[3]->object().position(), spawn(1)), 1e-4f);
  EXPECT_EQ(warnings(), 1) << warning_texts();
}

TEST_F(WorkerManager, WithoutSpawnPointsNoWorkerIsMade) {
  level(0);
  far_leader();
  power_settings(2);
  AIManager& m = manager(worker_template());
  frames(1);
  m.SetUp();
  // SetUp() and createBot() both meet the empty list of spawn points, but only one warning may
  // come of it.
  m.createBot();
  EXPECT_TRUE(m.bots.empty());
  EXPECT_EQ(warnings(), 1) << warning_texts();
  // The template is itself named "Worker", so this also relies on find() passing over templates.
  EXPECT_EQ(scene().find("Worker"), nullptr);
}

TEST_F(WorkerManager, NoWorkerAtOpeningThenTheFirstPurchaseMakesOneAtSpawnPointOne) {
  level(3);
  far_leader();
  AIPowerSettings& power = power_settings(0);
  AIManager& m = manager(worker_template());
  frames(1);
  m.SetUp();
  EXPECT_TRUE(m.bots.empty());
  power.OnPressAntWorkerIncrease();
  EXPECT_EQ(power.AntAntWorkerCount(), 1);
  ASSERT_EQ(m.bots.size(), 1u);
  EXPECT_EQ(m.bots[0]->BotId, 0);
  // A bought worker gets BotId 0 but stands at point 1, whereas SetUp() puts worker 0 at point 0.
  EXPECT_LT(flat_distance(m.bots[0]->object().position(), spawn(1)), 1e-4f);
}

TEST_F(WorkerManager, SpeedAndDelayPurchasesReachEveryWorkerItMadeAndNoOther) {
  level(3);
  far_leader();
  AIPowerSettings& power = power_settings(2, 4, 0.2f);
  power.startingPriceAntDelay = 10;
  // One step adds 0.3 to the starting delay of 0.2, giving the 0.5 expected below. The fixture's
  // speed step of 1.5 takes 4 to 5.5.
  power.AntDelay = {{"", -1, 5, 0.3f}};
  Object& t = worker_template();
  AIManager& m = manager(t);
  AiAntBot& cabins = worker(t, {5, 0, 5});  // made by a fruit cabin: not the manager's
  frames(1);
  m.SetUp();
  frames(1);
  ASSERT_EQ(m.bots.size(), 2u);
  for (const auto& bot : m.bots) EXPECT_FLOAT_EQ(bot->path->max_speed, 4) << "the bought speed";
  power.UpdatePowerSettings();
  power.OnPressAntSpeedIncrease();
  power.OnPressAntDelayIncrease();
  EXPECT_FLOAT_EQ(power.AntAntSpeedCount(), 5.5f);
  EXPECT_TRUE(logged("upgrade Power 5.5"));
  for (const auto& bot : m.bots) {
    EXPECT_FLOAT_EQ(bot->path->max_speed, 5.5f);
    EXPECT_FLOAT_EQ(bot->powerWorkerAnt, 0.5f);
  }
  // Copied from the same template but not in the manager's list, so it keeps the template's speed
  // of 4.
  EXPECT_FLOAT_EQ(cabins.path->max_speed, 4);
}

TEST_F(WorkerManager, AStackPurchaseRaisesWhatItsWorkersCarry) {
  level(2);
  far_leader();
  AIPowerSettings& power = power_settings(1, 4, 0.2f, 3);
  power.startingPriceAntStack = 10;
  power.AntStack = {{"", -1, 5, 2}};
  // The template carries 1, the settings start at 3 and the step adds 2, so each source of the
  // capacity gives a different number: 1, 3 or 5.
  AIManager& m = manager(worker_template("Apple", 1));
  frames(1);
  m.SetUp();
  ASSERT_EQ(m.bots.size(), 1u);
  EXPECT_FLOAT_EQ(m.bots[0]->stacksCapacity, 3) << "a new worker carries the bought stack";
  power.UpdatePowerSettings();
  power.OnPressAntStackIncrease();
  EXPECT_FLOAT_EQ(m.bots[0]->stacksCapacity, 5);
}

TEST_F(WorkerManager, RefreshListsTheItemCubesAndHandsEachOutOnce) {
  level(1);
  far_leader();
  power_settings(0);
  AIManager& m = manager(worker_template());
  Object& a = apple({3, 0.25f, 0});
  cube({4, 0.25f, 0}, "Item");  // another tag: not listed
  frames(1);
  // The list is not filled at the start. The cube shows up only after the 5 s that follow.
  EXPECT_TRUE(m.aiItems.empty());
  frames(5 * 60);
  ASSERT_EQ(m.aiItems.size(), 1u);
  // Asking for a fruit that is not listed returns null and must leave the apple in the list for
  // the next call.
  EXPECT_EQ(m.GiveMetargetObject("Kiwi"), nullptr);
  EXPECT_EQ(m.GiveMetargetObject("Apple"), &a);
  EXPECT_EQ(m.GiveMetargetObject("Apple"), nullptr) << "taken out of the list";
}

}  // namespace
