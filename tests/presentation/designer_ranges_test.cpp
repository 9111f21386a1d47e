// Designer numbers of the game's own types out of their range: each is an error that names the
// file, the object and the field (a row's field and a vector's element too), and the scene loads
// nothing. The ends of a range load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_types.hpp"
#include "platform/data/data_fixture.hpp"

namespace {

class DesignerFieldRanges : public burrow_test::DataTest {
 protected:
  DesignerFieldRanges() : DataTest(&burrow::register_game_types) {}
};

TEST_F(DesignerFieldRanges, AnOutOfRangeNumberIsALocatedErrorNamingTheField) {
  struct Case {
    std::string component;
    std::vector<std::string> errors;  // none: it loads
  };
  const std::string at = "test.json: A: ";
  const std::vector<Case> cases = {
      // The ends load.
      {R"({"type": "TextUp", "fadeTime": 0.001, "fadeAfter": 0, "riseSpeed": 0})", {}},
      {R"({"type": "Indicator", "EdgeMargin": 0.5})", {}},
      {R"({"type": "CameraAnimator", "RegularBlendTime": 0, "RockPlaneBlendTime": 3600})", {}},
      // A fade of no length would divide by it.
      {R"({"type": "TextUp", "fadeTime": 0})",
       {at + "TextUp.fadeTime: expected a number from 0.001 to 3600, got 0"}},
      {R"({"type": "TextUp", "riseSpeed": -1.2, "fadeAfter": -0.6})",
       {at + "TextUp.fadeAfter: expected a number from 0 to 3600, got -0.6",
        at + "TextUp.riseSpeed: expected a number from 0 to 10000, got -1.2"}},
      {R"({"type": "CameraAnimator", "RegularBlendTime": -0.5})",
       {at + "CameraAnimator.RegularBlendTime: expected a number from 0 to 3600, got -0.5"}},
      {R"({"type": "Indicator", "EdgeMargin": 8})",
       {at + "Indicator.EdgeMargin: expected a number from 0 to 0.5, got 8"}},
      // A screen record's field, a row of a step table, an element of a vector.
      {R"({"type": "UiManager", "SettingScreen": {"EndDelay": -0.2}})",
       {at + "UiManager.SettingScreen.EndDelay: expected a number from 0 to 3600, got -0.2"}},
      {R"({"type": "AIPowerSettings", "AntStack": [{"powerIncreseBy": 1}, {"powerIncreseBy": -2}]})",
       {at + "AIPowerSettings.AntStack[1].powerIncreseBy: expected a number from 0 to 1000000, "
             "got -2"}},
      {R"({"type": "EffectManager", "antDigEffect": {"EffectOffset": [0, 1, 200000]}})",
       {at + "EffectManager.antDigEffect.EffectOffset[2]: expected a number from -100000 to "
             "100000, got 200000"}},
      {R"({"type": "LevelDetails", "maxAreaSpawnCount": -5})",
       {at + "LevelDetails.maxAreaSpawnCount: expected a number from 0 to 1000, got -5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    const std::size_t before = live_objects();
    const platform::LoadResult r = load_components(c.component);
    EXPECT_EQ(error_lines(r), c.errors);
    EXPECT_EQ(live_objects(), before + (c.errors.empty() ? 1 : 0));
  }
}

}  // namespace
