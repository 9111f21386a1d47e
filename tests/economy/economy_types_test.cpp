/*
 * Loads a PowerSettings object and its shop button from JSON text, then checks the tables, the
 * object references and one purchase on the loaded data. The fixture's constructor registers the
 * component types and adds the Resources system that is given them, so a test can call load
 * straight away. The test then runs one frame, which lets start apply the tables, before it reads
 * any current step or presses the recruit upgrade.
 */
#include <gtest/gtest.h>

#include "economy/economy_types.hpp"
#include "economy/power_settings.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;

namespace {

class EconomyScene : public burrow_test::SceneTest {
 protected:
  EconomyScene() {
    platform::register_engine_types(registry_);
    register_economy_types(registry_);
    resources_ = &scene().add_system<platform::Resources>(scene(), registry_, "");
  }
  platform::LoadResult load(std::string_view text) {
    return resources_->load_text(text, "economy scene");
  }

  platform::TypeRegistry registry_;
  platform::Resources* resources_ = nullptr;
};

TEST_F(EconomyScene, PowerSettingsTablesAndButtonsComeFromTheSceneFile) {
  // The refs name ids that stand later in the same list, so this also covers references to objects
  // that come after the one using them.
  const platform::LoadResult r = load(R"({"objects": [
    {"name": "PowerSettings", "components": [{"type": "PowerSettings",
      "startingPriceRecruite": 100, "startingAntRecruiteCount": 2, "maxAntRecruiteCount": 8,
      "AntRecruite": [{"About": "first", "afterLevelIndex": -1, "priceIncreseby": 25,
                       "powerIncreseBy": 3}],
      "AntSpeed": [{"About": "dig", "afterLevelIndex": -1, "priceIncreseby": 4,
                    "powerDigIncreseBy": 0.5, "powerRegularIncreseBy": 0.25}],
      "AntUpdate": [{"About": "carry", "afterLevelIndex": -1, "priceIncreseby": 10,
                     "powerIncreseBy": 1}],
      "TerrainSpeedData": [{"About": "fast", "afterSpeed": 2, "Gap": 3}],
      "ShopSpeedData": [{"About": "shop", "afterSpeed": 0, "Gap": 5}],
      "DrillObjects": [{"LeftHandObjectData": [{"ref": "drill"}],
                        "RightHandObjectData": [{"ref": "drill"}],
                        "DrillRotate": [[0, 0, 5]]}],
      "RecruitBtn": {"Btn": {"ref": "btn"}, "Lvl": {"ref": "lvl"}, "Arrow": {"ref": "arrow"}}}]},
    {"id": "drill", "name": "Drill"},
    {"id": "btn", "name": "RecruitBtn", "components": [{"type": "UiButton"}]},
    {"id": "lvl", "name": "RecruitLvl", "components": [{"type": "UiText"}]},
    {"id": "arrow", "name": "RecruitArrow"}
  ]})");
  ASSERT_TRUE(r.ok()) << r.error_text();
  // Roots keep the order of the list: index 0 is PowerSettings and index 1 the drill.
  PowerSettings& p = *r.roots[0]->get_component<PowerSettings>();
  frames(1);
  EXPECT_EQ(p.maxAntRecruiteCount, 8);
  EXPECT_EQ(p.currentAntRecruitePriceIncreaseValue, 25) << "start applies the passed row";
  EXPECT_EQ(p.currentAntRegularSpeedIncreaseValue, 0.25f);
  // Speed 3 is above the row's afterSpeed of 2, so its Gap is returned, which happens to be 3 too.
  EXPECT_EQ(p.UpdateCurrentGapValues(3), 3);
  EXPECT_EQ(p.RecruitBtn.Lvl.get()->text, "Level 1");
  ASSERT_EQ(p.DrillObjects.size(), 1u);
  EXPECT_EQ(p.DrillObjects[0].DrillRotate[0], platform::Vec3(0, 0, 5));
  EXPECT_TRUE(r.roots[1]->active_self()) << "the drill of dig level 0 is shown";

  p.OnPressAntRecruiterIncrease();
  // The row's step of 3 on a starting count of 2 makes 5, and its price step of 25 lifts 100 to
  // 125.
  EXPECT_EQ(p.AntRecruiteCount(), 5);
  EXPECT_EQ(p.PriceRecruite(), 125.0f);
  EXPECT_EQ(p.RecruitBtn.Lvl.get()->text, "Level 2");
  EXPECT_TRUE(p.RecruitBtn.Btn.get()->interactable) << "10000 coins on a fresh install";
}

}  // namespace
