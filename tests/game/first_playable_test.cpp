// The first level played through its scene files: the leader is steered by scripted stick input
// into the soil, digs until its trail carries cubes, then walks into the sell place at the queen.
// The wallet must rise by exactly the prices of the copies delivered, and the pile must hold them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/game_manager.hpp"
#include "core/game_types.hpp"
#include "core/score_manager.hpp"
#include "platform/app/engine_systems.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/input/input.hpp"
#include "economy/power_settings.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_text.hpp"
#include "player/ant.hpp"
#include "player/autopilot.hpp"
#include "player/player_controller.hpp"
#include "presentation/score_show.hpp"
#include "presentation/ui_manager.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;
using platform::Object;
using platform::Vec2;
using platform::Vec3;

namespace {

class FirstLevel : public burrow_test::SceneTest {
 protected:
  FirstLevel() {
    platform::register_engine_types(registry_);
    register_game_types(registry_);
    registry_.install();
    auto& resources =
        scene().add_system<platform::Resources>(scene(), registry_, BURROW_ASSETS);
    platform::install_engine_systems(scene());
    loaded_ = resources.load_scene("Game");
    input_ = scene().system<platform::Input>();
  }
  void TearDown() override { SceneTest::TearDown(); }

  PlayerController3D& leader() { return *PlayerController3D::Instance; }

  // Steers towards `target` (world x, z) each frame, as a player holding the stick would.
  void steer_towards(Vec3 target) {
    const Vec3 at = leader().object().position();
    const Vec2 d{target.x - at.x, target.z - at.z};
    input_->script().stick(scene().clock().time,
                           glm::length(d) > 1e-3f ? glm::normalize(d) : Vec2(0, 0));
  }
  void stick(Vec2 direction) { input_->script().stick(scene().clock().time, direction); }

  // Carried copies sitting on a trail ant's back, with their prices.
  [[nodiscard]] std::vector<Object*> riding_copies() {
    std::vector<Object*> out;
    for (const auto& ant : leader().allAnt)
      if (const Object* stack = ant->StackParent.get())
        for (Object* copy : stack->children()) out.push_back(copy);
    return out;
  }

  platform::LoadResult loaded_;
  platform::Input* input_ = nullptr;

 private:
  platform::TypeRegistry registry_;
};

TEST_F(FirstLevel, DigCarryAndSellAtTheQueen) {
  for (const auto& e : loaded_.errors) ADD_FAILURE() << e.text();
  ASSERT_TRUE(loaded_.ok());
  ASSERT_TRUE(PlayerController3D::Instance);
  UiManager::Instance->TapToPlay();
  frames(30);
  EXPECT_EQ(GameManager::Instance->currentGameState, GameStat::PLAYING);
  const Object* sell_place = scene().find_with_tag("SellCabin");
  ASSERT_NE(sell_place, nullptr);
  ASSERT_FALSE(leader().allAnt.empty()) << "the trail is grown at start";

  // Into the soil, weaving so the trail does not walk the same line.
  bool dug = false;
  for (int f = 0; f < 60 * 12 && riding_copies().size() < 4; ++f) {
    const float t = static_cast<float>(f) / 60.0f;
    stick({0.6f * std::sin(t * 1.3f), 1});
    frames(1);
    dug = dug || leader().isDigging;
  }
  EXPECT_TRUE(dug);
  ASSERT_GE(riding_copies().size(), 4u) << "cubes ride on the trail";

  // Out to the sell place at the queen.
  const float coins_before = ScoreManager::Instance->TotalCoins();
  std::vector<platform::Ref<Object>> delivered;
  float prices = 0;
  for (int f = 0; f < 60 * 30 && !leader().isSelling; ++f) {
    steer_towards(sell_place->position());
    frames(1);
    if (leader().isSelling) {
      for (Object* copy : riding_copies()) {
        delivered.emplace_back(copy);
        prices += copy->get_component<ItemDummy>()->priceForCube;
      }
    }
  }
  ASSERT_TRUE(leader().isSelling) << "the leader reached the sell place";
  stick({0, 0});
  frames(60 * 4);  // every copy leaves the trail and lands

  EXPECT_FALSE(leader().isSelling);
  ASSERT_FALSE(delivered.empty());
  EXPECT_FLOAT_EQ(ScoreManager::Instance->TotalCoins(), coins_before + prices);
  const Object* pile = leader().CubeSellBag.get();
  ASSERT_NE(pile, nullptr);
  EXPECT_EQ(pile->child_count(), delivered.size());
  for (const auto& copy : delivered) {
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent(), pile);
  }
  EXPECT_EQ(leader().cubeSoled, static_cast<int>(delivered.size()));
  const auto& counters = UiManager::Instance->CoinTxtHeader;
  ASSERT_FALSE(counters.empty());
  EXPECT_EQ(counters.front()->text, ScoreShow(ScoreManager::Instance->TotalCoins()));
}

TEST_F(FirstLevel, TheRecruiterCabinsShopBuysOneMoreAnt) {
  ASSERT_TRUE(loaded_.ok()) << loaded_.error_text();
  UiManager::Instance->TapToPlay();
  frames(30);
  const Object* cabin = scene().find("RecruiterCabin");
  ASSERT_NE(cabin, nullptr);
  UiManager& ui = *UiManager::Instance;
  for (int f = 0; f < 60 * 20 && !ui.isShopOn; ++f) {
    steer_towards(cabin->position());
    frames(1);
  }
  ASSERT_TRUE(ui.isShopOn) << "walking into the cabin opens its shop";
  stick({0, 0});
  frames(40);  // the panel slides in

  const std::size_t ants = leader().allAnt.size();
  const float coins = ScoreManager::Instance->TotalCoins();
  const float price = PowerSettings::Instance->PriceRecruite();
  Object* button = scene().find("RecruitButton");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->get_component<platform::UiButton>()->click());
  EXPECT_FLOAT_EQ(ScoreManager::Instance->TotalCoins(), coins - std::trunc(price));
  frames(60 * 6);  // the recruit walks to the end of the trail and joins it
  EXPECT_EQ(leader().allAnt.size(), ants + 1);
  EXPECT_EQ(leader().allAnt.back()->index, static_cast<int>(ants) + 1);

  // Walking out closes it.
  const Vec3 away = cabin->position() + Vec3(-6, 0, 4);
  for (int f = 0; f < 60 * 10 && ui.isShopOn; ++f) {
    steer_towards(away);
    frames(1);
  }
  EXPECT_FALSE(ui.isShopOn);
}

TEST_F(FirstLevel, TheBuiltInPlayerDigsSellsAndShopsOnItsOwn) {
  ASSERT_TRUE(loaded_.ok()) << loaded_.error_text();
  auto& pilot = scene().create_object("Autopilot").add_component<Autopilot>();
  const int per_ant = PowerSettings::Instance->AntUpdateCount();
  const float dig_speed = PowerSettings::Instance->AntDigSpeedCount();
  bool shopped = false;
  for (int f = 0; f < 60 * 240 && !(shopped && pilot.phase() == Autopilot::Phase::Dig); ++f) {
    frames(1);
    shopped = shopped || pilot.phase() == Autopilot::Phase::Leave;
  }
  EXPECT_EQ(GameManager::Instance->currentGameState, GameStat::PLAYING);
  EXPECT_GE(pilot.sales(), Autopilot::kSalesPerShopVisit);
  EXPECT_TRUE(shopped);
  EXPECT_GT(PowerSettings::Instance->AntUpdateCount(), per_ant);
  EXPECT_GT(PowerSettings::Instance->AntDigSpeedCount(), dig_speed);
  EXPECT_GT(leader().CubeSellBag->child_count(), 0u);
}

}  // namespace
