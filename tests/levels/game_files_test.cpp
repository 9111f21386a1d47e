// The game's own types in scene files: the start and shop buttons bound to their operations, and
// the demo scene's round trip through the dump.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/game_manager.hpp"
#include "game_types.hpp"
#include "platform/data/data_fixture.hpp"
#include "platform/data/scene_dump.hpp"
#include "platform/ui/ui_button.hpp"
#include "presentation/ui_manager.hpp"

using namespace platform;

namespace {

// Passes the game's type registration to the data fixture, so that scene text can name components
// such as GameManager and PowerSettings. The two aliases below are this same class and only give
// the tests their own suite names.
class GameFiles : public burrow_test::DataTest {
 protected:
  GameFiles() : DataTest(&burrow::register_game_types) {}
  static UiButton& button(const Object& o) {
    UiButton* b = o.get_component<UiButton>();
    EXPECT_NE(b, nullptr) << o.name << " has no button";
    return *b;
  }
};
using GameBoundCalls = GameFiles;
using GameSceneDump = GameFiles;

// A binding names its target by id and its operation by text, so the objects "ui" and "power"
// carry ids while the buttons need none.
TEST_F(GameBoundCalls, TheGamesOwnOperationsAreBound) {
  const LoadResult r = load(R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager", "isDebugEnable": true}]},
    {"id": "ui", "name": "UiManager", "components": [{"type": "UiManager"}]},
    {"name": "Play", "components": [{"type": "UiButton", "onClick": {"ref": "ui", "call": "TapToPlay"}}]},
    {"id": "power", "name": "PowerSettings", "components": [{"type": "PowerSettings",
      "AntUpdate": [{"afterLevelIndex": -1}], "AntRecruite": [{"afterLevelIndex": -1}],
      "AntSpeed": [{"afterLevelIndex": -1}], "TerrainSpeedData": [{"Gap": 10}],
      "ShopSpeedData": [{"Gap": 10}]}]},
    {"name": "B1", "components": [{"type": "UiButton", "onClick": {"ref": "power", "call": "OnPressAntRecruiterIncrease"}}]},
    {"name": "B2", "components": [{"type": "UiButton", "onClick": {"ref": "power", "call": "OnPressAntUpdateIncrease"}}]},
    {"name": "B3", "components": [{"type": "UiButton", "onClick": {"ref": "power", "call": "OnPressAntSpeedIncrease"}}]},
    {"name": "B4", "components": [{"type": "UiButton", "onClick": {"ref": "power", "call": "OnPressAntDamageIncrease"}}]},
    {"name": "B5", "components": [{"type": "UiButton", "onClick": {"ref": "power", "call": "OnPressBattleAndHealth"}}]},
    {"name": "B6", "components": [{"type": "UiButton", "onClick": {"ref": "power", "call": "OnPressBattleAndPower"}}]},
    {"name": "B7", "components": [{"type": "UiButton", "onClick": {"ref": "power", "call": "OnPressQueenAntUpgrade"}}]},
    {"name": "B8", "components": [{"type": "UiButton", "onClick": {"ref": "power", "call": "OnPressAiAntRecruiter"}}]}
  ]})");
  ASSERT_TRUE(r.ok()) << r.error_text();
  const auto& gm = *r.roots[0]->get_component<burrow::GameManager>();
  // Asserted before the click, so that TRANSITION afterwards shows the click itself reached
  // TapToPlay.
  ASSERT_EQ(gm.currentGameState, burrow::GameStat::START);
  EXPECT_TRUE(button(*r.roots[2]).click());
  EXPECT_EQ(gm.currentGameState, burrow::GameStat::TRANSITION) << "TapToPlay ran";
  // Roots follow the order of the text: 0 GameManager, 1 UiManager, 2 Play, 3 PowerSettings, so
  // the shop buttons B1 to B8 are roots 4 to 11. For these only the result of click() is checked,
  // not what the operation changes.
  for (std::size_t i = 4; i < r.roots.size(); ++i) {
    SCOPED_TRACE(r.roots[i]->name);
    EXPECT_TRUE(button(*r.roots[i]).click());
  }
}


TEST_F(GameSceneDump, TheDemoSceneRoundTripsAndMakesTheManagers) {
  std::ifstream in(std::string(BURROW_TEST_DATA) + "/../../assets/scenes/Demo.json");
  ASSERT_TRUE(in) << "assets/scenes/Demo.json is missing";
  std::stringstream text;
  text << in.rdbuf();
  const LoadResult r = load(text.str(), "Demo.json");
  ASSERT_TRUE(r.ok()) << r.error_text();
  ASSERT_TRUE(burrow::GameManager::Instance);
  ASSERT_TRUE(burrow::UiManager::Instance);
  EXPECT_TRUE(burrow::UiManager::Instance->StartScreen.ScreenObject)
      << "the screen records point at their screens";
  // Taken before clear(), while the objects of the first load are still in the scene; the string
  // does not depend on them afterwards.
  const std::string dumped = dump_of(r);
  scene().clear();
  const LoadResult again = load(dumped, "dumped.json");
  ASSERT_TRUE(again.ok()) << again.error_text();
  // Dump is compared with dump, not with Demo.json, so the layout of the file itself does not
  // matter. A value that comes back from the loader different from how it was dumped makes the
  // texts differ.
  EXPECT_EQ(dump_of(again), dumped);
}


}  // namespace
