/*
 * Walks tagged bodies in and out of the door triggers of four cabin types and checks which
 * UiManager flag goes up and down. The worker cabin opens from a stay inside its door, and only
 * after AIManager::SetUp, while the speed, update and farm cabins are tested on entry and exit.
 * Physics reports reach the cabins while frames run, so a move is followed by a few frames before
 * a flag is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "economy/booster.hpp"
#include "economy/cabin_recruit_ai.hpp"
#include "economy/popup_cabins.hpp"
#include "economy_scene.hpp"
#include "workers/ai_manager.hpp"

using namespace burrow;
using platform::Object;
using platform::Vec3;

namespace {

// Cabin doors are 4 × 1 × 4 triggers; the leader's body a kinematic 0.5 box tagged "Player".
class ShopCabins : public burrow_test::EconomyScene {
 protected:
  template <class Cabin>
  Cabin& cabin(Vec3 at) {
    Object& door = scene().create_object("Cabin");
    door.set_position(at);
    door.add_component<platform::Collider>([](platform::Collider& c) {
      // The size is the full extent, so the door reaches 2 units from its centre along x and z: a
      // player at {1, 0, 1} is inside.
      c.set_box({0, 0, 0}, {4, 1, 4});
      c.set_trigger(true);
    });
    return door.add_component<Cabin>();
  }
  [[nodiscard]] long lines(const std::string& text) const {
    const auto texts = log_texts();
    return std::count(texts.begin(), texts.end(), text);
  }
};

TEST_F(ShopCabins, TheWorkerCabinStaysHiddenAndShutUntilTheWorkersCentreOpens) {
  CabinRecruitAI& c = cabin<CabinRecruitAI>({0, 0, 0});
  Object& sign = scene().create_object("Sign", &c.object());
  AIManager& workers = scene().create_object("AIManager").add_component<AIManager>();
  // The player is not moved again, so the opening after SetUp has to come from the stay in the
  // door, not from a fresh entry.
  body("Player", {1, 0, 1}, {0.5f, 0.5f, 0.5f});  // standing in the door
  frames(20);
  EXPECT_FALSE(sign.active_self());
  EXPECT_TRUE(c.isClosed);
  EXPECT_FALSE(ui_->isShopOn);
  workers.SetUp();  // the centre's pad, paid
  EXPECT_TRUE(sign.active_self());
  frames(5);
  EXPECT_TRUE(ui_->isShopOn);
}

TEST_F(ShopCabins, TheWorkerCabinOpensItsShopOnceAndClosesOnARealExit) {
  CabinRecruitAI& c = cabin<CabinRecruitAI>({0, 0, 0});
  scene().create_object("AIManager").add_component<AIManager>().SetUp();
  Object& player = body("Player", {30, 0, 0}, {0.5f, 0.5f, 0.5f});
  frames(1);
  player.set_position({1, 0, 1});
  frames(60);
  EXPECT_FALSE(c.isClosed);
  EXPECT_TRUE(ui_->isShopOn);
  EXPECT_EQ(lines("CameraToUpgrade2"), 1) << "standing still opens it once";

  // The body's box moves off while its own position stays in the door.
  player.get_component<platform::Collider>()->set_box({10, 0, 0}, {0.5f, 0.5f, 0.5f});
  frames(3);
  EXPECT_TRUE(logged("point is inside collider"));
  EXPECT_FALSE(c.isClosed);
  EXPECT_TRUE(ui_->isShopOn);

  // Puts the box back in the door first: with the offset of 10 it is already outside, and moving
  // the body away would bring no new exit to close the cabin.
  player.get_component<platform::Collider>()->set_box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
  frames(3);
  player.set_position({30, 0, 0});
  frames(3);
  EXPECT_TRUE(c.isClosed);
  EXPECT_FALSE(ui_->isShopOn);
}

TEST_F(ShopCabins, TheSimpleCabinsOpenOnEntryAndCloseOnExit) {
  struct Case {
    const char* name;
    std::function<void(Vec3)> make;
    bool UiManager::*flag;
  };
  const Case cases[] = {
      {"speed", [this](Vec3 at) { cabin<CabinSpeed>(at); }, &UiManager::isShopOn},
      {"update", [this](Vec3 at) { cabin<CabinUpdate>(at); }, &UiManager::isShopOn},
      {"farm", [this](Vec3 at) { cabin<UpgradeCabinFarm>(at); }, &UiManager::isPowerPopUp},
  };
  float z = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.make({0, 0, z});
    Object& other = body("Untagged", {0, 0, z + 10}, {0.5f, 0.5f, 0.5f});
    Object& player = body("Player", {0, 0, z + 10}, {0.5f, 0.5f, 0.5f});
    frames(2);
    // This body stays in the door until the case ends, so the player's exit must close the panel
    // although another body is still inside.
    other.set_position({0, 0, z});
    frames(3);
    EXPECT_FALSE(ui_->*k.flag) << "only the player opens it";
    player.set_position({0, 0, z});
    frames(3);
    EXPECT_TRUE(ui_->*k.flag);
    player.set_position({0, 0, z + 10});
    frames(3);
    EXPECT_FALSE(ui_->*k.flag);
    // Earlier cabins and bodies stay in the scene; a step of 40 keeps the next door clear of them.
    z += 40;
  }
}

TEST_F(ShopCabins, TheFarmCabinDoesNothingWhileTheDrillRuns) {
  Booster& booster = scene().create_object("Booster").add_component<Booster>();
  cabin<UpgradeCabinFarm>({0, 0, 0});
  Object& player = body("Player", {30, 0, 0}, {0.5f, 0.5f, 0.5f});
  frames(2);
  booster.isPowerDrillOn = true;
  player.set_position({0, 0, 0});
  frames(3);
  EXPECT_FALSE(ui_->isPowerPopUp) << "no pop-up during the drill";
  booster.isPowerDrillOn = false;
  // Walks out and back in, so that the pop-up is tested on a fresh entry with the drill off.
  player.set_position({30, 0, 0});
  frames(3);
  player.set_position({0, 0, 0});
  frames(3);
  ASSERT_TRUE(ui_->isPowerPopUp);
  booster.isPowerDrillOn = true;
  player.set_position({30, 0, 0});
  frames(3);
  EXPECT_TRUE(ui_->isPowerPopUp) << "leaving during the drill keeps the pop-up";
}

}  // namespace
