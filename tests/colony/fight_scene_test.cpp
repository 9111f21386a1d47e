// The game's own scene with a spider made live in the tutorial level: soldiers hatched as eggs
// hatch them, gathered by the leader under scripted input, led into the arena, and the spider
// beaten until its area opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "colony/soldier_ant.hpp"
#include "colony/spider_control.hpp"
#include "core/game_manager.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "platform/data/resources.hpp"
#include "platform/input/input.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/ui/world_text.hpp"
#include "player/autopilot.hpp"
#include "player/player_controller.hpp"
#include "support/game_scene.hpp"

using namespace burrow;
using platform::Object;
using platform::Vec2;
using platform::Vec3;

namespace {

class FightGameScene : public burrow_test::GameSceneTest {
 protected:
  FightGameScene() { load(); }

  // A live spider beside the colony, guarding the area of a record already paid.
  SpiderControl& live_spider(CabinUnlockRecruiter*& record) {
    record = &scene().create_object("UnlockedItem1_pear").add_component<CabinUnlockRecruiter>(
        [](CabinUnlockRecruiter& r) { r.CabinNamePP = "ItemFightScene"; });
    record->isOpened(2);
    const Object* t = resources().load("Templates/Spider");
    EXPECT_NE(t, nullptr);
    auto batch = scene().batch();
    Object& s = scene().instantiate(*t, {20, 0, -2}, platform::quat_from_euler({0, -90, 0}));
    auto* spider = s.get_component<SpiderControl>();
    spider->cabinrecruiter = record;
    return *spider;
  }
  // `n` eggs hatched by the queen, as the queen's eggs copy the leader's template.
  std::vector<platform::Ref<burrow::SoldierAnt>> hatch(int n) {
    const Object* t = leader().SoldierAnt.get();
    EXPECT_NE(t, nullptr) << "the leader holds the soldier template";
    std::vector<platform::Ref<burrow::SoldierAnt>> out;
    for (int i = 0; t && i < n; ++i) {
      Object& copy = scene().instantiate(*t, {-1.0f + 0.6f * static_cast<float>(i), 0.7f, -7},
                                         platform::quat_from_euler({0, 180, 0}));
      copy.set_local_scale(Vec3(1.325f));
      out.emplace_back(copy.get_component<burrow::SoldierAnt>());
    }
    return out;
  }

  platform::ScriptedInput& script() { return scene().system<platform::Input>()->script(); }
  static PlayerController3D& leader() { return *PlayerController3D::Instance.get(); }

  // Steers the leader towards `goal` until it is within `near` of it, at most `limit` seconds.
  bool walk_to(Vec3 goal, float near, double limit) {
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      const Vec3 at = leader().object().position();
      const Vec2 d(goal.x - at.x, goal.z - at.z);
      if (glm::length(d) < near) {
        script().stick(scene().clock().time, {0, 0});
        frames(1);
        return true;
      }
      script().stick(scene().clock().time, glm::normalize(d));
      frames(1);
    }
    script().stick(scene().clock().time, {0, 0});
    return false;
  }
};

TEST_F(FightGameScene, HatchedSoldiersGatheredAndLedIntoTheArenaBeatTheSpider) {
  script().tap(0.3, {540, 960});
  frames(60);
  GameManager* gm = GameManager::Instance.get();
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->currentGameState, GameStat::PLAYING);
  ASSERT_TRUE(scene().system<platform::NavMesh>()->built()) << "the level's ground was scanned";

  // The area beside the colony is paid: its spider is live.
  CabinUnlockRecruiter* paid = nullptr;
  SpiderControl* spider = &live_spider(paid);
  CabinUnlockRecruiter& record = *paid;
  ASSERT_EQ(gm->Spider.get(), spider);
  platform::Ref<SpiderControl> live(spider);
  const std::vector<platform::Ref<burrow::SoldierAnt>> soldiers = hatch(3);
  const auto all_in = [&](AntState state) {
    return std::all_of(soldiers.begin(), soldiers.end(), [&](const auto& s) {
      return s.get() && s->CurrentState == state;
    });
  };
  for (int i = 0; i < 60 * 10 && !all_in(AntState::PLACED); ++i) frames(1);
  ASSERT_TRUE(all_in(AntState::PLACED)) << "each walked to its stand spot";

  // Through the ant placement, past every soldier.
  for (const auto& s : soldiers) {
    ASSERT_TRUE(s.get());
    ASSERT_TRUE(walk_to(s->object().position(), 0.3f, 10));
    frames(3);
  }
  EXPECT_EQ(leader().BattleAnts.size(), 3u);
  EXPECT_TRUE(all_in(AntState::FOLLOW));

  // Over to the spider: the escort keeps up, and the arena sends it to fight.
  const Object* arena = spider->object().find_child("Arena");
  ASSERT_NE(arena, nullptr);
  ASSERT_TRUE(walk_to(arena->position(), 0.5f, 15));
  frames(3);
  EXPECT_TRUE(leader().BattleAnts.empty());
  EXPECT_EQ(leader().solantsB.size(), 3u);

  // The fight: 3 × 10 a second against 100 health, the spider striking back.
  double died_at = -1;
  bool damage_shown = false;
  for (int i = 0; i < 60 * 30 && record.isOpened() != 3; ++i) {
    frames(1);
    if (died_at < 0 && live.get() && live->died) died_at = scene().clock().time;
    if (!damage_shown && i % 10 == 0)
      for (const auto& o : scene().objects())
        if (const auto* text = o->get_component<platform::WorldText>())
          damage_shown |= o->active_in_hierarchy() && text->text == "10";
  }
  EXPECT_TRUE(damage_shown) << "each strike floats its damage over the soldier";
  ASSERT_GT(died_at, 0) << "the spider was beaten";
  EXPECT_EQ(record.isOpened(), 3);
  EXPECT_EQ(record.isUnlockedString(), 1);
  frames(2);
  EXPECT_FALSE(live.get());
  EXPECT_EQ(gm->Spider.get(), nullptr);
  for (const auto& s : soldiers) EXPECT_FALSE(s.get()) << "the fighters are gone";
  EXPECT_EQ(scene().find_all_with_tag("Gem").size() >= 3, true) << "its gems lie about";
}

TEST_F(FightGameScene, TheBuiltInPlayerGathersAnEscortAndLeadsItIntoTheArena) {
  script().tap(0.3, {540, 960});
  frames(60);
  CabinUnlockRecruiter* record = nullptr;
  platform::Ref<SpiderControl> live(&live_spider(record));
  const auto soldiers = hatch(2);
  frames(60 * 4);
  GameManager::Instance->TutIndx(100);  // a player the tutorial's guide no longer leads
  auto& pilot = scene().create_object("Autopilot").add_component<Autopilot>();
  bool escorted = false, led = false;
  for (int i = 0; i < 60 * 120 && record->isOpened() != 3; ++i) {
    frames(1);
    escorted |= leader().BattleAnts.size() == 2;
    led |= leader().solantsB.size() == 2;
    if (pilot.errand()) {
      EXPECT_STREQ(pilot.errand()->name, "escort");
    }
  }
  EXPECT_TRUE(escorted) << "it picked both soldiers up";
  EXPECT_TRUE(led) << "and sent them at the spider";
  EXPECT_EQ(record->isOpened(), 3) << "the spider was beaten";
}

}  // namespace
