// The game's own scene at level 1, from a full wallet to an open area: the leader stands in the
// first area's pad until it is paid, the area's spider wakes and dies (its last strike forced
// here), the built cabin offers the workers' centre, and paying the centre offers the next area.

#include <gtest/gtest.h>


#include "colony/spider_control.hpp"
#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "economy/area_unlock.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "economy/upgrade_center_unlock.hpp"
#include "platform/scene/scene.hpp"
#include "player/autopilot.hpp"
#include "player/autopilot_errands.hpp"
#include "player/player_controller.hpp"
#include "presentation/ui_manager.hpp"
#include "support/game_scene.hpp"

using namespace burrow;

namespace {

class ColonyAreas : public burrow_test::GameSceneTest {
 protected:
  ColonyAreas() {
    keys::isTutorialDone.set(1);
    keys::CurrentLevelIndex.set(1);
    keys::TotalCoins.set(1000);
    load();
    frames(2);
    UiManager::Instance->TapToPlay();
    frames(30);
  }

  template <class T>
  T* named(const std::string& name) {
    for (T* t : scene().find_objects_of_type<T>())
      if (t->object().name == name) return t;
    for (const auto& o : scene().objects())
      if (o->name == name && !o->is_template())
        if (T* t = o->template get_component<T>()) return t;
    return nullptr;
  }
  // Puts the leader on `pad` and waits up to `seconds` for `done`.
  template <class Done>
  bool stand_on(const platform::Object& pad, double seconds, Done done) {
    platform::Object& leader = PlayerController3D::Instance->object();
    for (int i = 0; i < seconds * 60; ++i) {
      leader.set_position(pad.position());
      frames(1);
      if (done()) return true;
    }
    return false;
  }
  void walk_off() {
    PlayerController3D::Instance->object().set_position({0, 0, -1.5f});
    frames(10);
  }
};

TEST_F(ColonyAreas, AFullWalletOpensTheFirstAreaAndTheColonyGrowsInOrder) {
  CabinUnlockRecruiter* strawberry = named<CabinUnlockRecruiter>("StrawberryArea");
  CabinUnlockRecruiter* kiwi = named<CabinUnlockRecruiter>("KiwiArea");
  UpgadeCenterUnlock* centre = named<UpgadeCenterUnlock>("UpgradeCentre");
  ASSERT_TRUE(strawberry && kiwi && centre);
  EXPECT_EQ(strawberry->isOpened(), 1) << "the level's first area is offered from the start";
  EXPECT_EQ(kiwi->isOpened(), 0);
  EXPECT_EQ(centre->isOpened(), 0);
  platform::Object* pad = strawberry->AreaUnlock.get();
  ASSERT_TRUE(pad && pad->active_in_hierarchy());
  EXPECT_FALSE(kiwi->AreaUnlock.get()->active_in_hierarchy());

  const float wallet = WalletCoins();
  ASSERT_TRUE(stand_on(*pad, 10, [&] { return strawberry->isOpened() == 2; }));
  EXPECT_FLOAT_EQ(WalletCoins(), wallet - 150);
  EXPECT_EQ(keys::RemainAreaPrice("L1Strawberry", 150).get(), 0);
  EXPECT_FLOAT_EQ(strawberry->block.get()->position().y, -1.42f);
  walk_off();

  // The paid area's spider is awake; its death (the last strike forced here) builds the cabin.
  const auto* area = strawberry->AreaUnlock.get()->get_component<AreaUnlock>();
  SpiderControl* spider = area->Spider.get()->get_component<SpiderControl>();
  ASSERT_NE(spider, nullptr);
  frames(90);  // the opening wakes the spider 1.2 s after the price reached 0
  EXPECT_TRUE(spider->isUnlocked);
  EXPECT_EQ(GameManager::Instance->Spider.get(), spider);
  spider->Health = 0;
  spider->UpdateHealth();
  for (int i = 0; i < 60 * 8 && strawberry->isOpened() != 3; ++i) frames(1);
  EXPECT_EQ(strawberry->isOpened(), 3);
  EXPECT_TRUE(strawberry->cabinObject2.get()->active_in_hierarchy());
  EXPECT_FALSE(strawberry->cabinObject.get()->active_in_hierarchy());
  EXPECT_EQ(centre->isOpened(), 1) << "the centre comes next in the level's order";
  ASSERT_TRUE(centre->cabinObject.get()->active_in_hierarchy());

  ASSERT_TRUE(stand_on(centre->object(), 20, [&] { return centre->isUnlocked; }));
  EXPECT_FLOAT_EQ(WalletCoins(), wallet - 150 - 250);
  EXPECT_EQ(centre->isOpened(), 2);
  EXPECT_TRUE(centre->cabinObject2.get()->active_in_hierarchy());
  EXPECT_EQ(kiwi->isOpened(), 1);
  EXPECT_TRUE(kiwi->AreaUnlock.get()->active_in_hierarchy());
  walk_off();
  frames(200);
  EXPECT_GE(strawberry->MaxSpawnCounter, 1) << "the built cabin drops fruit rocks";
  EXPECT_LE(strawberry->MaxSpawnCounter, strawberry->MaxSpawn);
}

}  // namespace

namespace {

TEST_F(ColonyAreas, TheBuiltInPlayerGoesToAnOfferedPadOnlyWhenItCanPayItOff) {
  CabinUnlockRecruiter* strawberry = named<CabinUnlockRecruiter>("StrawberryArea");
  ASSERT_NE(strawberry, nullptr);
  const platform::Vec3 pad = strawberry->AreaUnlock.get()->position();
  WalletCoins(149);
  EXPECT_FALSE(PayPadWhere().has_value()) << "149 coins do not pay 150";
  WalletCoins(150);
  const auto where = PayPadWhere();
  ASSERT_TRUE(where.has_value());
  // On the line from the leader, just past the pad, so the leader stops on it.
  EXPECT_NEAR(glm::distance(platform::Vec3(where->x, 0, where->z), platform::Vec3(pad.x, 0, pad.z)),
              0.9f * Autopilot::kArrived, 1e-3f);
  ASSERT_TRUE(stand_on(*strawberry->AreaUnlock.get(), 10, [&] { return strawberry->isOpened() == 2; }));
  EXPECT_FALSE(PayPadWhere().has_value()) << "paid: nothing left to do there";
}

}  // namespace
