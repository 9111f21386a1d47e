/*
 * Builds small levels in code and checks what LevelDetails does with them: hiding pick-ups in
 * rocks, the first-sale hint, the cabin unlock tour, the tutorial door, the timed rock spawner and
 * the start position of a bought recruit. Most tests share one fixture that puts a GameManager and
 * a UiManager into the scene before a level exists. A test then makes a level, runs frames so that
 * it starts, and reads the result from the level, the managers, the store or the log. Time is
 * counted in frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/game_manager.hpp"
#include "core/tutorial_manager.hpp"
#include "levels/level_details.hpp"
#include "levels/rock_item.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animation_player.hpp"
#include "presentation/ui_manager.hpp"
#include "support/scene_fixture.hpp"
#include "player/leader_fixture.hpp"

using namespace burrow;
using platform::Object;
using platform::Ref;
using platform::Vec3;

namespace {

class Details : public burrow_test::SceneTest {
 protected:
  // The types are registered and the registry installed before the first component is added. The
  // scene owns both managers; game_ and ui_ only point at them.
  Details() {
    platform::register_engine_types(registry_);
    register_game_types(registry_);
    registry_.install();
    platform::install_engine_systems(scene());
    game_ = &scene().create_object("GameManager").add_component<GameManager>();
    ui_ = &scene().create_object("UiManager").add_component<UiManager>();
  }
  void TearDown() override { SceneTest::TearDown(); }

  // `rocks` rocks in a row and `powers` pick-ups at the origin; the rocks register themselves
  // when they start, in the same frame as the level.
  LevelDetails& level(int powers, int rocks) {
    // The batch stays open until the function returns, so the level and its rocks come up
    // together; a test has to run a frame before it looks at the outcome.
    auto batch = scene().batch();
    auto& details = scene().create_object("Level").add_component<LevelDetails>([&](LevelDetails& d) {
      for (int i = 0; i < powers; ++i)
        d.PowersObjects.emplace_back(&scene().create_object("Power" + std::to_string(i)));
    });
    for (int i = 0; i < rocks; ++i) {
      Object& rock = scene().create_object("Rock");
      // Rocks stand at x = 10, 20, 30 and so on, never at the origin, so a pick-up still at (0, 0,
      // 0) was not moved to a rock.
      rock.set_position({static_cast<float>(10 * (i + 1)), 0, 0});
      rock.add_component<RockItem>();
    }
    return details;
  }
  Object& power(const LevelDetails& d, int i) { return *d.PowersObjects[static_cast<std::size_t>(i)].get(); }

  platform::TypeRegistry registry_;
  GameManager* game_ = nullptr;
  UiManager* ui_ = nullptr;
};

TEST_F(Details, PickUpsHideInDistinctRocksAndTheSurplusStaysPut) {
  // With the tutorial done, a rock is also given its pick-up in DestroyItemObject; the next test
  // leaves this unset and expects that field empty.
  store().set_int("isTutorialDone", 1);
  struct Case { int powers, rocks; };
  for (const Case c : {Case{3, 5}, Case{3, 2}}) {
    SCOPED_TRACE(std::to_string(c.powers) + " pick-ups, " + std::to_string(c.rocks) + " rocks");
    LevelDetails& d = level(c.powers, c.rocks);
    frames(1);
    // With 3 pick-ups and 5 rocks all 3 are placed; with 2 rocks only 2 are, and the third stays
    // at the origin. The set and the list having the same size means no rock was drawn twice.
    const int placed = std::min(c.powers, c.rocks);
    std::set<int> used(d.RandRockIndex.begin(), d.RandRockIndex.end());
    EXPECT_EQ(static_cast<int>(used.size()), placed);
    EXPECT_EQ(static_cast<int>(d.RandRockIndex.size()), placed);
    const std::vector<Ref<Object>>& rocks = d.roundClipperObjects;
    for (int i = 0; i < c.powers; ++i) {
      Object& p = power(d, i);
      EXPECT_FALSE(p.active_self());
      if (i < placed) {
        // RandRockIndex[i] is the index, in roundClipperObjects, of the rock that holds pick-up i.
        Object& rock = *rocks[static_cast<std::size_t>(d.RandRockIndex[static_cast<std::size_t>(i)])];
        EXPECT_EQ(p.position(), rock.position());
        EXPECT_EQ(rock.get_component<RockItem>()->DestroyItemObject.get(), &p);
      } else {
        EXPECT_EQ(p.position(), Vec3(0, 0, 0));
      }
    }
    // The total is set anew by each level: 5 in the first case and 2 in the second, not 7.
    EXPECT_FLOAT_EQ(ui_->StartAllRockCount, static_cast<float>(c.rocks));
    EXPECT_FLOAT_EQ(ui_->StartCollectedRockCount, 0);
    scene().destroy(d.object());
    frames(1);
  }
}

TEST_F(Details, InTheTutorialThePickUpsMoveButTheRocksDoNotRevealThem) {
  LevelDetails& d = level(2, 3);
  frames(1);
  const std::vector<Ref<Object>>& rocks = d.roundClipperObjects;
  for (const Ref<Object>& rock : rocks) EXPECT_FALSE(rock->get_component<RockItem>()->DestroyItemObject);
  EXPECT_NE(power(d, 0).position(), Vec3(0, 0, 0));
}

TEST_F(Details, NoFreeRockLeftIsAWarningNotAHang) {
  LevelDetails& d = level(0, 2);
  frames(1);
  ASSERT_EQ(d.roundClipperObjects.size(), 2u);
  // Both rocks are marked as taken by hand, so no draw can find a free one; the call has to return
  // -1 instead of drawing again.
  d.RandRockIndex = {0, 1};
  EXPECT_EQ(d.GiveMeUniqueRockIndex(), -1);
  EXPECT_TRUE(logged("LevelDetails: every rock holds a pick-up already"));
}

TEST_F(Details, TheFirstSaleHintOnlyForAPlayerShortOfForty) {
  scene().create_object("ItemCherry");
  // The limit is exclusive: 39.5 coins bring the hint, exactly 40 do not, yet the first sale is
  // recorded in both cases.
  for (const float coins : {39.5f, 40.0f}) {
    SCOPED_TRACE(coins);
    // Without this, the line logged at 39.5 would still be found in the pass for 40.
    log_.clear();
    store().set_float("TotalCoins", coins);
    LevelDetails& d = level(0, 0);
    d.FirstSell();
    EXPECT_TRUE(d.isFirstSellDone);
    EXPECT_EQ(logged("ItemCherry got "), coins < 40);
  }
}

TEST_F(Details, AnUnlockAtTheLastItemOnlyRecordsTheIndex) {
  LevelDetails& d = level(0, 0);
  d.CabinUnlockedItemList = {Ref<Object>(&scene().create_object("A")),
                             Ref<Object>(&scene().create_object("B"))};
  // The stored index is the argument plus one: 1 gives 2, which is past the end of the two-item
  // list, while 0 gives 1, which is B. The case without a tour comes first because the log is not
  // cleared in between.
  d.CabinUnlockedItem(1);  // there is no next item: no tour
  EXPECT_EQ(d.CurrentCabinUnlockedItemIndex, 2);
  EXPECT_FALSE(logged("MoveCamerasAroundOnUnlockingItem"));
  d.CabinUnlockedItem(0);
  EXPECT_EQ(d.CurrentCabinUnlockedItemIndex, 1);
  EXPECT_TRUE(logged("MoveCamerasAroundOnUnlockingItem"));
}

TEST_F(Details, TheDoorGoesDownAfterItsLock) {
  LevelDetails& d = level(0, 0);
  Object& door = scene().create_object("TutorialDoor");
  auto& anim = door.add_component<platform::Animator>();
  d.TutorialDoor = &door;
  d.GoDownTutorialDoor();
  // The door's flag has to be still unset after 30 frames (0.5 s) and set by frame 40 (about 0.67
  // s).
  frames(30);
  EXPECT_FALSE(anim.get_bool("Down"));
  frames(10);
  EXPECT_TRUE(anim.get_bool("Down"));
}

TEST_F(Details, TheRockSpawnerRunsWhilePlayingAndEndsWithPlay) {
  LevelDetails& d = level(0, 0);
  game_->currentGameState = GameStat::PLAYING;
  d.SetUp();
  // A spawner pass clears this flag, so the test raises it and later looks whether it has dropped.
  d.isitemCreated = true;
  frames(60 * 4);  // never before 5 s
  EXPECT_TRUE(d.isitemCreated);
  frames(60 * 7);  // by 11 s it has run once
  EXPECT_FALSE(d.isitemCreated);
  d.isitemCreated = true;
  frames(60 * 11);  // and again
  EXPECT_FALSE(d.isitemCreated);
  game_->currentGameState = GameStat::COMPLETED;
  frames(60 * 11);  // the pass that finds play over clears the flag and ends
  d.isitemCreated = true;
  // While play lasted, 11 s were enough for a pass, so a flag that survives 22 s shows the spawner
  // has ended.
  frames(60 * 22);
  EXPECT_TRUE(d.isitemCreated);
}

class StartPosition : public burrow_test::LeaderTest {};

TEST_F(StartPosition, ARecruitBoughtInTheShopStartsAtTheLevelsStartPosition) {
  Object& start = scene().create_object("AntStart");
  start.set_position({-8, 0, -6});
  scene().create_object("Level").add_component<LevelDetails>(
      [&](LevelDetails& d) { d.AntStartPosition = &start; });
  power(1, 1, 4, 3);
  PlayerController3D& p = leader({0, 0, 0});
  // New objects are appended to the scene's list, so whatever lies from this index on was made by
  // the purchase.
  const std::size_t before = scene().objects().size();
  // No frame is run after this, so the recruit has to exist by the time the sequence first pauses.
  p.start_sequence(p.GrowSnakeShop(1));
  const Object* found = nullptr;
  for (std::size_t i = before; i < scene().objects().size(); ++i)
    if (scene().objects()[i]->tag == "Ant") found = scene().objects()[i].get();
  // The start position (-8, 0, -6) is 10 units from the leader at the origin, so a distance below
  // 1 cannot come from a recruit that started beside the leader.
  ASSERT_NE(found, nullptr);
  const Object& recruit = *found;
  // One step towards the trail's end from the start position, not from the leader.
  EXPECT_LT(glm::distance(recruit.position(), start.position()), 1.0f);
}

}  // namespace
