// The managers other parts reach through Instance: the tutorial flag's one reader, the first
// gem's shop pads, the shared capacity factor of the triple box, and a cube's name.

#include <gtest/gtest.h>

#include "colony/queen_controller.hpp"
#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "core/tutorial_manager.hpp"
#include "economy/booster.hpp"
#include "economy/shop_pads.hpp"
#include "soil/item.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;

namespace {

// Adds nothing to the scene fixture; each test creates just the managers it needs, since several
// of them check the answer when one is absent.
class Managers : public burrow_test::SceneTest {};

TEST_F(Managers, TheTutorialFlagHonoursTheTestOverrideAndReadsAsAFlag) {
  struct Case {
    const char* name;
    bool manager;
    bool test;
    int test_number;
    int stored;
    bool done;
  };
  // The rows cover both sources of the answer: the stored number, where any non-zero value tried
  // counts as done, and the override, which wins in either direction when it is switched on.
  const Case cases[] = {
      {"fresh save, no manager", false, false, 0, 0, false},
      {"stored 1, no manager", false, false, 0, 1, true},
      {"stored 2 reads as done", true, false, 0, 2, true},
      {"override 1 on a fresh save", true, true, 1, 0, true},
      {"override 0 over a finished save", true, true, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing removes the previous row's manager and its override. The store outlives the scene,
    // so the flag has to be written again for each row.
    scene().clear();
    keys::isTutorialDone.set(c.stored);
    if (c.manager)
      scene().create_object("TutorialManager").add_component<TutorialManager>([&](TutorialManager& t) {
        t.isTurorialTest = c.test;
        t.TurorialTestNumber = c.test_number;
      });
    EXPECT_EQ(TutorialManager::TutorialDone(), c.done);
  }
}

TEST_F(Managers, WritingTheTutorialFlagStoresItEvenUnderTheOverride) {
  TutorialManager& t =
      scene().create_object("TutorialManager").add_component<TutorialManager>([](TutorialManager& m) {
        m.isTurorialTest = true;
      });
  // The overload with an argument writes to the store, while the one without reads through the
  // override, whose number is still at its default here.
  t.isTutorialDone(1);
  EXPECT_EQ(keys::isTutorialDone.get(), 1);
  EXPECT_EQ(t.isTutorialDone(), 0) << "the override still answers";
}

TEST_F(Managers, TheFirstGemOpensBothShopPadsInTheSaveWithOrWithoutThePads) {
  GameManager& gm = scene().create_object("GameManager").add_component<GameManager>();
  EXPECT_EQ(QueenRecruiter::isOpened(), 0);
  // Only the GameManager is in the scene, so both pads open through their saved keys without a pad
  // object to receive the change.
  gm.IEBattleAntUpgradeTut();
  EXPECT_EQ(keys::QueenRecruiterIsOpen.get(), 1) << "the queen pad opens at once";
  EXPECT_EQ(keys::BattleAntUpgradeIsOpen.get(), 0) << "the battle pad after the first tour";
  // 130 frames are about 2.17 s.
  frames(130);  // a little over 2 s
  EXPECT_EQ(keys::BattleAntUpgradeIsOpen.get(), 1);
}

TEST_F(Managers, TheTripleBoxMultipliesCapacityOnlyWhileItRuns) {
  EXPECT_EQ(Booster::CapacityFactor(), 1) << "no booster in the scene";
  Booster& b = scene().create_object("Booster").add_component<Booster>();
  EXPECT_EQ(Booster::CapacityFactor(), 1) << "a booster that is off";
  b.isTrippletOn = true;
  EXPECT_EQ(Booster::CapacityFactor(), 3);
  // The multiplier is read on each call, so changing it while the box runs takes effect at once.
  b.TrippletPowerMultiplier = 4;
  EXPECT_EQ(Booster::CapacityFactor(), 4);
}

TEST_F(Managers, TheQueenStartsAtTierOneNeedingFiveCubes) {
  // There is no QueenController in the scene: these static calls answer from the key defaults, 1
  // and 5.
  EXPECT_EQ(QueenController::Tier(), 1);
  EXPECT_EQ(QueenController::CubeNeedCount(), 5);
  EXPECT_EQ(store().size(), 0u) << "reading writes nothing";
}

TEST_F(Managers, ACubesNameCarriesItsFruit) {
  const struct {
    const char* name;
    const char* fruit;
    const char* expect;
  } cases[] = {
      {"Cube", "Kiwi", "Kiwi Cube"},
      {"Pear cube", "Pear", "Pear cube"},  // already carries it
      {"Cube", "", "Cube"},                // no fruit: nothing to add
  };
  for (const auto& c : cases) {
    platform::Object& cube = scene().create_object(c.name);
    // The name is settled while the Item is added, with no frame run, so the fruit has to be set
    // in the callback.
    cube.add_component<Item>([&](Item& i) { i.fruitName = c.fruit; });
    EXPECT_EQ(cube.name, c.expect);
  }
}

}  // namespace
