// The game's own scene and its first level, loaded from the repository's assets and played by
// scripted input (and by the built-in player): the wiring between the files (ids, tags, layers,
// templates, button bindings) and the whole dig → carry → sell → shop loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "colony/eggpop.hpp"
#include "colony/queen_controller.hpp"
#include "core/game_manager.hpp"
#include "core/score_manager.hpp"
#include "economy/power_settings.hpp"
#include "economy/upgrade_offers.hpp"
#include "levels/level_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/ui_text.hpp"
#include "player/ant.hpp"
#include "economy/map_cabin.hpp"
#include "levels/level_item_data.hpp"
#include "platform/data/fader.hpp"
#include "player/autopilot.hpp"
#include "player/player_controller.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "presentation/character_change_script.hpp"
#include "presentation/score_show.hpp"
#include "presentation/ui_manager.hpp"
#include "soil/block_manager.hpp"
#include "soil/destructible_block.hpp"
#include "soil/destructible_terrain.hpp"
#include "support/game_scene.hpp"

using namespace burrow;
using platform::Vec2;
using platform::Vec3;

namespace {

class GameScene : public burrow_test::GameSceneTest {
 protected:
  GameScene() { load(); }

  platform::ScriptedInput& script() { return scene().system<platform::Input>()->script(); }
  // Frames until game time reaches `t` seconds.
  void run_until(double t) {
    while (scene().clock().time < t - 1e-9) frames(1);
  }

  // Carried copies sitting on a trail ant's back.
  static std::vector<platform::Object*> riding_copies() {
    std::vector<platform::Object*> out;
    for (const auto& ant : leader().allAnt)
      if (const platform::Object* stack = ant->StackParent.get())
        for (platform::Object* copy : stack->children()) out.push_back(copy);
    return out;
  }

  static PlayerController3D& leader() {
    PlayerController3D* p = PlayerController3D::Instance.get();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  static DestructibleTerrain& soil() {
    DestructibleTerrain* t = DestructibleTerrain::Instance.get();
    EXPECT_NE(t, nullptr);
    return *t;
  }
  // Soil left in a cell, in square world units.
  static double SoilArea(const DestructibleBlock& block) {
    double twice = 0;
    for (const auto& polygon : block.Polygons())
      for (std::size_t i = 0; i < polygon.size(); ++i) {
        const auto& a = polygon[i];
        const auto& b = polygon[(i + 1) % polygon.size()];
        twice += static_cast<double>(a.X) * static_cast<double>(b.Y) -
                 static_cast<double>(b.X) * static_cast<double>(a.Y);
      }
    return std::abs(twice) * 0.5 / 1e10;
  }
  static DestructibleBlock& Cell(int column, int row) {
    DestructibleTerrain& t = soil();
    DestructibleBlock* b =
        t.blocks[static_cast<std::size_t>(column + t.resolutionX * row)].get();
    EXPECT_NE(b, nullptr);
    return *b;
  }
};

TEST_F(GameScene, StartsWithItsLevelItsManagersAndItsStartingTrail) {
  frames(1);
  const LevelManager* levels = LevelManager::Instance.get();
  ASSERT_NE(levels, nullptr);
  ASSERT_NE(levels->LoadedLevel(), nullptr) << "the tutorial level was placed as the scene woke";
  EXPECT_EQ(levels->LoadedLevel()->name, "Level0");
  EXPECT_EQ(soil().blocks.size(), 1600u);
  ASSERT_NE(PowerSettings::Instance.get(), nullptr);
  ASSERT_NE(BlockManager::Instance.get(), nullptr);
  EXPECT_EQ(BlockManager::Instance->Block.InstTrans.size(), 4u);
  const PowerSettings& power = *PowerSettings::Instance;
  ASSERT_GE(power.startingAntRecruiteCount, 6) << "long enough to close a loop";
  EXPECT_EQ(leader().allAnt.size(), static_cast<std::size_t>(power.startingAntRecruiteCount));
  EXPECT_EQ(leader().Capacity(), power.startingAntRecruiteCount * power.AntUpdateCount());
  EXPECT_EQ(leader().lrs.size(), 40u);
  EXPECT_FLOAT_EQ(leader().moveSpeed, 0.06f) << "dig speed 6 is 0.06 units a tick";
  EXPECT_EQ(GameManager::Instance->currentGameState, GameStat::START);
}

// The cut reads the plane offset from the terrain's world (x, y) and the loop capture compares
// cell markers with world (x, z): both only hold when the file lines them up with the cells.
TEST_F(GameScene, SoilCellsMarkersAndZonesLineUpWithTheWorld) {
  DestructibleTerrain& t = soil();
  const Vec3 at = t.object().position();
  EXPECT_FLOAT_EQ(at.y, at.z) << "the terrain's world y and z must be equal";
  struct Case {
    int column, row;
    const char* zone;
  };
  const Case cases[] = {{0, 0, "Zone1"}, {39, 0, "Zone1"}, {20, 24, "Zone1"},
                        {20, 25, "Zone2"}, {0, 39, "Zone2"}, {39, 39, "Zone2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.column << ", " << c.row);
    const auto i = static_cast<std::size_t>(c.column + t.resolutionX * c.row);
    const platform::Object* marker = t.blocks2[i].get();
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(marker->position().x, at.x + static_cast<float>(c.column) + 0.5f, 1e-4f);
    EXPECT_NEAR(marker->position().y, at.z + static_cast<float>(c.row) + 0.5f, 1e-4f);
    EXPECT_EQ(Cell(c.column, c.row).ZoneName, c.zone);
  }
  // The colony stands on open ground before the field's near edge.
  EXPECT_LT(leader().object().position().z, at.z);
}

TEST_F(GameScene, LayerTableKeepsTrailAntsToTheForwardingVolumes) {
  frames(1);
  const platform::CollisionLayers& layers = scene().system<platform::PhysicsWorld>()->layers();
  struct Case {
    int a, b;
    bool pairs;
  };
  const Case cases[] = {{11, 10, true}, {11, 7, false}, {11, 0, false}, {11, 9, false},
                        {11, 11, false}, {7, 8, false}, {8, 10, false}, {10, 10, false},
                        {10, 7, true},  {9, 7, true},   {9, 0, true},   {8, 9, true},
                        {8, 0, true}};
  for (const Case& c : cases)
    EXPECT_EQ(layers.collides(c.a, c.b), c.pairs) << c.a << " with " << c.b;
  EXPECT_EQ(leader().object().layer, 8);
  for (const auto& ant : leader().snakeParts) EXPECT_EQ(ant->layer, 11);
}

TEST_F(GameScene, DiggingFillsTheTrailAndTheSellPlacePaysForIt) {
  script().tap(0.3, {540, 960});  // the start screen is one big start button
  script().stick(0.6, {0, 1});    // up into the soil ...
  script().stick(5.0, {-1, 0});
  script().stick(5.6, {0, -1});   // ... back down to the queen ...
  script().stick(10.4, {-0.6, -0.8});
  script().stick(11.2, {0, 0});  // ... and into her sell place
  const float coins = ScoreManager::Instance->TotalCoins();
  bool dug = false;
  std::size_t carried = 0;
  while (scene().clock().time < 5.0) {
    frames(1);
    dug = dug || leader().isDigging;
    carried = std::max(carried, leader().BagObjects.size());
  }
  EXPECT_EQ(GameManager::Instance->currentGameState, GameStat::PLAYING);
  EXPECT_TRUE(dug);
  EXPECT_GE(carried, 4u) << "cubes dug loose were loaded onto the trail";
  EXPECT_LT(SoilArea(Cell(20, 5)), 0.9) << "the tunnel runs through the cells on the way";
  EXPECT_DOUBLE_EQ(SoilArea(Cell(5, 5)), 1.0) << "cells off the way keep their soil";

  // The copies on the trail as the delivery starts are the ones it sells.
  std::vector<platform::Ref<platform::Object>> delivered;
  float prices = 0;
  float coins_at_sale = 0;
  while (scene().clock().time < 13.0 - 1e-9) {
    frames(1);
    if (leader().isSelling && delivered.empty()) {
      coins_at_sale = ScoreManager::Instance->TotalCoins();
      for (platform::Object* copy : riding_copies()) {
        delivered.emplace_back(copy);
        prices += copy->get_component<ItemDummy>()->priceForCube;
      }
    }
  }
  frames(60 * 2);  // the last copies land
  EXPECT_GT(ScoreManager::Instance->TotalCoins(), coins + 3);
  ASSERT_FALSE(delivered.empty()) << "the leader reached the sell place";
  EXPECT_FALSE(leader().isSelling);
  EXPECT_FLOAT_EQ(ScoreManager::Instance->TotalCoins(), coins_at_sale + prices)
      << "exactly the prices of the copies delivered";
  const platform::Object* pile = leader().CubeSellBag.get();
  ASSERT_NE(pile, nullptr);
  EXPECT_GE(delivered.size(), 4u);
  // Each sold cube lies on the queen's pile until she takes it into her mouth.
  int eaten = 0;
  for (const auto& copy : delivered) {
    if (!copy || !copy->parent())
      ++eaten;
    else
      EXPECT_EQ(copy->parent(), pile);
  }
  EXPECT_GT(eaten, 0) << "the queen eats the pile";
  EXPECT_EQ(pile->child_count() + static_cast<std::size_t>(eaten), delivered.size());
  EXPECT_EQ(leader().cubeSoled, static_cast<int>(pile->child_count()));
  EXPECT_EQ(leader().cubeEaten, eaten) << "too few yet for an egg to use them up";
  EXPECT_TRUE(leader().BagObjects.empty());
  const auto& counters = UiManager::Instance->CoinTxtHeader;
  ASSERT_FALSE(counters.empty());
  EXPECT_EQ(counters.front()->text, ScoreShow(ScoreManager::Instance->TotalCoins()));
}

TEST_F(GameScene, LeaderStaysOnTheGround) {
  script().stick(0.1, {0, -1});   // straight back, past the colony ...
  script().stick(8.0, {-1, 0});   // ... and along the near edge to the corner
  run_until(16.0);
  const Vec3 at = leader().object().position();
  EXPECT_GT(at.z, -13.0f) << "held by the near edge, 24 units of steering later";
  EXPECT_GT(at.x, -23.0f) << "held by the side edge";
  EXPECT_LT(at.z, -11.0f) << "it did walk up to the edge";
}

TEST_F(GameScene, RecruiterCabinShopBuysThroughItsButtons) {
  script().tap(0.3, {540, 960});
  script().stick(0.6, {0.8f, -0.6f});  // into the cabin's pad
  script().stick(1.9, {0, 0});
  script().tap(3.0, {210, 300});  // "More ants"
  script().tap(3.5, {870, 300});  // "Dig faster"
  const float coins = ScoreManager::Instance->TotalCoins();
  const int ants = PowerSettings::Instance->startingAntRecruiteCount;
  run_until(2.9);
  EXPECT_TRUE(UiManager::Instance->isShopOn) << "walking into the cabin opens its shop";
  run_until(6.0);
  const PowerSettings& power = *PowerSettings::Instance;
  EXPECT_EQ(power.AntRecruiteCount(), ants + 1);
  EXPECT_FLOAT_EQ(power.AntDigSpeedCount(), 7);
  EXPECT_FLOAT_EQ(ScoreManager::Instance->TotalCoins(), coins - 50 - 60);
  ASSERT_EQ(leader().allAnt.size(), static_cast<std::size_t>(ants + 1))
      << "the recruit walked to the end of the trail";
  EXPECT_EQ(leader().allAnt.back()->index, ants + 1);

  // Walking out closes it.
  script().stick(6.0, {-0.8f, 0.6f});
  script().stick(8.0, {0, 0});
  run_until(8.0);
  EXPECT_FALSE(UiManager::Instance->isShopOn);
}

TEST_F(GameScene, TheBuiltInPlayerDigsSellsAndShopsOnItsOwn) {
  auto& pilot = scene().create_object("Autopilot").add_component<Autopilot>();
  pilot.SetErrands({});  // the loop of digging, selling and shopping alone
  const int per_ant = PowerSettings::Instance->AntUpdateCount();
  const float dig_speed = PowerSettings::Instance->AntDigSpeedCount();
  bool shopped = false;
  for (int f = 0; f < 60 * 240 && !(shopped && pilot.phase() == Autopilot::Phase::Dig); ++f) {
    frames(1);
    shopped = shopped || pilot.phase() == Autopilot::Phase::Leave;
  }
  EXPECT_EQ(GameManager::Instance->currentGameState, GameStat::PLAYING);
  EXPECT_GE(pilot.sales(), 1);
  EXPECT_TRUE(shopped);
  EXPECT_GT(PowerSettings::Instance->AntUpdateCount(), per_ant);
  EXPECT_GT(PowerSettings::Instance->AntDigSpeedCount(), dig_speed);
  EXPECT_GT(leader().CubeSellBag->child_count(), 0u);
}

// The built-in player with no errands, an empty wallet and every step of the shop far beyond
// what one load pays.
Autopilot& PilotWithTheShopOutOfReach() {
  auto& pilot = platform::Scene::current()->create_object("Autopilot").add_component<Autopilot>();
  pilot.SetErrands({});
  const PowerSettings& power = *PowerSettings::Instance;
  for (Upgrade u : {Upgrade::Recruite, Upgrade::AntUpdate, Upgrade::Speed}) power.SetPrice(u, 1e6f);
  WalletCoins(0);
  return pilot;
}

TEST_F(GameScene, TheBuiltInPlayerWalksToTheShopOnlyWhenItAffordsSomething) {
  Autopilot& pilot = PilotWithTheShopOutOfReach();
  bool shopped = false;
  for (int f = 0; f < 60 * 240 && !(pilot.sales() >= 1 && pilot.phase() == Autopilot::Phase::Dig);
       ++f) {
    frames(1);
    shopped = shopped || pilot.phase() == Autopilot::Phase::Shop;
  }
  ASSERT_GE(pilot.sales(), 1);
  ASSERT_GT(WalletCoins(), 0) << "the load was sold";
  ASSERT_FALSE(UpgradeShopHasAffordable());
  EXPECT_FALSE(shopped);

  // Rich enough: the next sale takes it to the shop.
  WalletCoins(2e6f);
  const int sales = pilot.sales();
  for (int f = 0; f < 60 * 240 && !shopped; ++f) {
    frames(1);
    shopped = pilot.phase() == Autopilot::Phase::Shop;
  }
  EXPECT_TRUE(shopped);
  EXPECT_EQ(pilot.sales(), sales + 1);
}

TEST_F(GameScene, TheBuiltInPlayerSellsOnceItsLoadPaysForAnUpgradeNotOnlyWhenTheBagIsFull) {
  Autopilot& pilot = PilotWithTheShopOutOfReach();
  const PowerSettings& power = *PowerSettings::Instance;
  constexpr float kPrice = 20;
  power.SetPrice(Upgrade::Speed, kPrice);
  WalletCoins(5);
  const PlayerController3D& l = leader();
  // The load two frames back: a cube taken in a frame is seen by the next one.
  float earlier[2] = {0, 0};
  int f = 0;
  for (; f < 60 * 120 && pilot.phase() == Autopilot::Phase::Dig; ++f) {
    earlier[0] = earlier[1];
    earlier[1] = l.LoadValue();
    frames(1);
  }
  ASSERT_EQ(pilot.phase(), Autopilot::Phase::Sell) << "no sale in " << f << " frames";
  EXPECT_GE(5 + l.LoadValue(), kPrice) << "the load pays what the wallet misses";
  EXPECT_LT(5 + earlier[0], kPrice) << "and it set out as soon as it did";
  EXPECT_LT(static_cast<int>(l.BagObjects.size()), l.Capacity()) << "long before the bag is full";
  // It sells, and the shop gets the coins.
  for (f = 0; f < 60 * 120 && pilot.phase() != Autopilot::Phase::Shop; ++f) frames(1);
  EXPECT_EQ(pilot.phase(), Autopilot::Phase::Shop);
}

TEST_F(GameScene, TheBuiltInPlayerStandingInTheSellPlaceWithUnsoldCubesWalksOffAndComesBack) {
  Autopilot& pilot = PilotWithTheShopOutOfReach();
  const PowerSettings& power = *PowerSettings::Instance;
  PlayerController3D& l = leader();
  int f = 0;
  for (; f < 60 * 240 && pilot.sales() < 1; ++f) frames(1);
  ASSERT_EQ(pilot.sales(), 1);
  ASSERT_FALSE(l.isSelling);
  // Standing in the sell place after its sale, the leader gets one more cube, and an upgrade
  // that this cube's price pays: the place opens only to a leader that walks in.
  const float wallet = WalletCoins();
  power.SetPrice(Upgrade::Speed, wallet + 1);
  l.AddNewObjectInCube(l.object().position(), 0, "Zone1", platform::Material{}, 3);
  ASSERT_EQ(l.BagObjects.size(), 1u);
  for (f = 0; f < 60 * 120 && pilot.sales() < 2; ++f) frames(1);
  EXPECT_EQ(pilot.sales(), 2) << "the cube was never sold";
  EXPECT_GE(WalletCoins(), wallet + 3);
}

// A test errand: walk to a fixed point until `at` has been called on arrival 30 times.
struct PointErrand {
  static inline Vec3 point{0, 0, 0};
  static inline int arrivals = 0;
  static inline bool endless = false;  // never done: the autopilot must give up and rest it
  static std::optional<Vec3> Where() {
    if (!endless && arrivals >= 30) return std::nullopt;
    return point;
  }
  static inline float farthest = 0;  // the leader's farthest distance from the point on arrival
  static void At() {
    ++arrivals;
    const Vec3 at = PlayerController3D::Instance->object().position();
    farthest = std::max(farthest, glm::distance(Vec3(at.x, 0, at.z), Vec3(point.x, 0, point.z)));
  }
};

TEST_F(GameScene, TheBuiltInPlayerRunsAnErrandUntilItIsDoneAndRestsOneItCannotFinish) {
  static const AutopilotErrand errands[] = {{"point", &PointErrand::Where, &PointErrand::At}};
  auto& pilot = scene().create_object("Autopilot").add_component<Autopilot>();
  pilot.SetErrands(errands);
  PointErrand::point = leader().object().position() + Vec3(4, 0, 0);
  PointErrand::arrivals = 0;
  PointErrand::endless = false;
  PointErrand::farthest = 0;
  run_until(1);
  ASSERT_EQ(pilot.phase(), Autopilot::Phase::Errand);
  EXPECT_STREQ(pilot.errand()->name, "point");
  run_until(20);
  // Walked there, stood still while the errand had work, and went back to digging once it had
  // none (30 frames at the point, not one more).
  EXPECT_EQ(PointErrand::arrivals, 30);
  EXPECT_NE(pilot.phase(), Autopilot::Phase::Errand);
  EXPECT_LT(PointErrand::farthest, Autopilot::kArrived);

  // An errand that never ends is dropped after its time and not tried again while it rests.
  PointErrand::endless = true;
  run_until(22);
  ASSERT_EQ(pilot.phase(), Autopilot::Phase::Errand);
  run_until(22 + Autopilot::kErrandGiveUp + 1);
  EXPECT_NE(pilot.phase(), Autopilot::Phase::Errand);
  run_until(22 + Autopilot::kErrandGiveUp + 20);
  EXPECT_EQ(pilot.errand(), nullptr);
  EXPECT_NE(pilot.phase(), Autopilot::Phase::Errand);
}

TEST_F(GameScene, TheMapsCloseButtonLetsALeaderWhoWalkedIntoTheMapCabinWalkOutAgain) {
  run_until(0.1);
  UiManager::Instance->TapToPlay();
  run_until(1);
  const MapCabin& cabin = *MapCabin::Instance;
  leader().object().set_position(cabin.object().position());
  run_until(1.5);
  ASSERT_TRUE(UiManager::Instance->isMapUp);
  EXPECT_EQ(GameManager::Instance->currentGameState, GameStat::PLAYING) << "no win: goal not met";
  // The map holds the leader still, stick or not.
  const Vec3 held = leader().object().position();
  script().stick(scene().clock().time, {1, 0});
  run_until(2.5);
  EXPECT_LT(glm::distance(leader().object().position(), held), 0.01f);
  UiManager::Instance->OnPressedCloseMap();
  run_until(3.5);
  EXPECT_FALSE(UiManager::Instance->isMapUp);
  EXPECT_GT(glm::distance(leader().object().position(), held), 0.5f);
}

TEST_F(GameScene, AWonLevelTravelsOnToTheNextTemplateAcrossAReload) {
  scene().add_system<platform::Fader>(scene());
  ASSERT_EQ(LevelManager::Instance->LoadedLevel()->name, "Level0");
  run_until(0.1);
  UiManager::Instance->TapToPlay();
  run_until(1);
  ASSERT_EQ(GameManager::Instance->currentGameState, GameStat::PLAYING);
  // The goal met, the leader walks into the map cabin: the map and the win screen.
  LevelManager::Instance->currentCoin = LevelManager::Instance->RequireCoin;
  UiManager::Instance->UpdateLevelProgress();
  const MapCabin& cabin = *MapCabin::Instance;
  leader().object().set_position(cabin.object().position());
  run_until(1.5);
  EXPECT_TRUE(UiManager::Instance->isMapUp);
  EXPECT_EQ(GameManager::Instance->currentGameState, GameStat::COMPLETED);
  EXPECT_EQ(store().get_int("CurrentLevelIndex", -1), 1);
  store().set_float("AntDigSpeedCount", 12);

  // The map entry of level 2 offers the travel; it reloads the scene behind the fade.
  const std::vector<platform::Ref<LevelItemData>>& entries = UiManager::Instance->lDatas;
  ASSERT_EQ(entries.size(), 5u);
  ASSERT_TRUE(entries[1]->TravelButton->active_self());
  entries[1]->TravelButtonclicked();
  entries[1]->TravelButtonclicked();
  run_until(4);
  EXPECT_EQ(store().get_int("CurrentLevelIndex", -1), 1);
  EXPECT_EQ(store().get_int("isTutorialDone", -1), 1);
  EXPECT_FLOAT_EQ(store().get_float("AntDigSpeedCount", -1),
                  PowerSettings::Instance->startingAntDigSpeedCount);
  ASSERT_NE(LevelManager::Instance->LoadedLevel(), nullptr);
  EXPECT_EQ(LevelManager::Instance->LoadedLevel()->name, "Level1");
  EXPECT_EQ(GameManager::Instance->currentGameState, GameStat::START);
  EXPECT_FLOAT_EQ(LevelManager::Instance->currentCoin, 0);
  int level1_goal = -1;
  for (const auto& row : LevelManager::Instance->NextLevelUpdate)
    if (row.afterLevelIndex == 0) level1_goal = row.RequiredCoin;
  EXPECT_FLOAT_EQ(LevelManager::Instance->RequireCoin, static_cast<float>(level1_goal))
      << "level 1's row of the goal table";
  EXPECT_FALSE(UiManager::Instance->isPressed);
}

// Eggs lying in the queen's egg rows.
int EggsLying() {
  int n = 0;
  for (const platform::Object* row : PlayerController3D::Instance->EggPlacement->children())
    n += static_cast<int>(row->child_count());
  return n;
}

TEST_F(GameScene, TheSceneWiresTheQueenHerEggsAndTheirBed) {
  run_until(0.1);
  ASSERT_TRUE(QueenController::Instance);
  const PlayerController3D& p = leader();
  ASSERT_TRUE(p.QueenAnt);
  ASSERT_TRUE(p.EggPlacement);
  EXPECT_EQ(p.EggPlacement->child_count(), 2u);
  for (const platform::Object* row : p.EggPlacement->children()) {
    EXPECT_EQ(row->child_count(), 0u);
  }
  ASSERT_TRUE(p.CubeText);
  EXPECT_EQ(p.CubeText->text, "0/5");
  EXPECT_TRUE(p.EggGauge);
  EXPECT_TRUE(p.AntMouth);
  EXPECT_TRUE(p.EggBag);
  for (const auto* way : {&p.c1, &p.c2, &p.c3, &p.c4, &p.c5}) EXPECT_TRUE(*way);
  EXPECT_EQ(QueenController::Instance->QueenModel->local_scale(), platform::Vec3(2.8f))
      << "a fresh start is tier 1";
}

TEST_F(GameScene, TheBuiltInPlayerHatchesAnAllButFullEggBed) {
  run_until(0.1);
  UiManager::Instance->TapToPlay();
  run_until(1);
  PlayerController3D& p = leader();
  // Eggs lie in the bed, as if laid earlier.
  platform::Object* template_root = nullptr;
  for (const auto& o : scene().objects())
    if (o->is_template() && o->get_component<Eggpop>()) template_root = o.get();
  ASSERT_NE(template_root, nullptr);
  const auto lay = [&](int i) {
    platform::Object* row = p.EggPlacement->child(static_cast<std::size_t>(i % 2));
    platform::Object& egg = scene().instantiate(*template_root, *row);
    egg.set_local_position({0, 0, 1.2f - 1.5f * static_cast<float>(i / 2)});
  };
  for (int i = 0; i < 8; ++i) lay(i);
  GameManager::Instance->TutIndx(100);  // a player the tutorial's guide no longer leads
  auto& pilot = scene().create_object("Autopilot").add_component<Autopilot>();
  run_until(2);
  EXPECT_EQ(pilot.errand(), nullptr) << "eight of ten slots taken: not worth the walk yet";
  lay(8);
  ASSERT_EQ(EggsLying(), 9);
  run_until(3);
  ASSERT_NE(pilot.errand(), nullptr);
  EXPECT_STREQ(pilot.errand()->name, "hatch the eggs");
  run_until(15);
  EXPECT_EQ(EggsLying(), 0) << "every egg lying there hatched, the last ones one by one";
  EXPECT_NE(pilot.phase(), Autopilot::Phase::Errand) << "back to digging";
}

}  // namespace

namespace {

TEST_F(GameScene, EverySkinLooksItsOwnAndHasItsDrillsAtEveryDigLevel) {
  frames(2);
  const CharacterChangeScript* skins = CharacterChangeScript::Instance.get();
  ASSERT_NE(skins, nullptr);
  ASSERT_GE(skins->Animtrans.size(), 2u);
  std::vector<std::string> looks;
  for (const auto& model : skins->Animtrans) {
    ASSERT_TRUE(model);
    const auto* mesh = model->get_component<platform::MeshRenderer>();
    ASSERT_NE(mesh, nullptr) << model->name;
    EXPECT_EQ(std::count(looks.begin(), looks.end(), mesh->material.name), 0) << mesh->material.name;
    looks.push_back(mesh->material.name);
  }
  const PowerSettings* power = PowerSettings::Instance.get();
  ASSERT_NE(power, nullptr);
  ASSERT_EQ(power->DrillObjects.size(), 12u) << "a row for every dig level 0..11";
  for (const DrillObjectClass& row : power->DrillObjects) {
    ASSERT_EQ(row.LeftHandObjectData.size(), skins->Animtrans.size());
    ASSERT_EQ(row.RightHandObjectData.size(), skins->Animtrans.size());
    for (std::size_t c = 0; c < skins->Animtrans.size(); ++c)
      EXPECT_TRUE(row.LeftHandObjectData[c] && row.RightHandObjectData[c]) << c;
  }
  for (int c = static_cast<int>(skins->Animtrans.size()) - 1; c >= 0; --c) {
    CharacterChangeScript::Instance.get()->CharacterIndex = c;
    CharacterChangeScript::Instance.get()->ChangeCharacter();
    frames(1);
    int shown = 0;
    for (const auto& model : skins->Animtrans) shown += model->active_self();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(leader().anim.get(),
              skins->Animtrans[static_cast<std::size_t>(c)]->get_component<platform::Animator>());
  }
  for (const auto& l : log_) {
    EXPECT_EQ(l.text.find("no skin"), std::string::npos) << l.text;
    EXPECT_EQ(l.text.find("no drills"), std::string::npos) << l.text;
  }
}

}  // namespace
