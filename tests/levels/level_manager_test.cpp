/*
 * Checks which level template the level manager places, which tuning rows it applies, and how it
 * copes with missing or odd data. The fixture writes small template files once, then gives each
 * test a new scene with a type registry and a resource loader that reads from that folder. A test
 * writes the stored progress first and then calls the manager helper, because the tables are
 * applied during the one frame that helper runs. Results are read back from the manager, the soil
 * components, the store and the captured log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game_types.hpp"
#include "core/progress_keys.hpp"
#include "levels/level_manager.hpp"
#include "levels/level_types.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"
#include "soil/ant_clipper.hpp"
#include "soil/block_manager.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;
using platform::Object;

namespace {

namespace fs = std::filesystem;

// Level templates 0..9 (plain and video) in a folder of their own, written once.
class LevelManagerTest : public burrow_test::SceneTest {
 protected:
  static constexpr int kTemplates = 10;

  // Runs once before the first test of the suite. The tests share the files as read-only input,
  // while the scene and the registry are built anew for each test.
  static void SetUpTestSuite() {
    // The process number in the folder name keeps test processes that run at the same time from
    // overwriting or deleting each other's templates.
    assets_ = fs::temp_directory_path() / ("burrow-levels-" + std::to_string(::getpid()));
    fs::create_directories(assets_ / "AllLevels");
    for (const char* kind : {"Level", "VLevel"}) {
      for (int n = 0; n < kTemplates; ++n) {
        const std::string name = kind + std::to_string(n);
        // Template n asks a random replay for n tenths of the goal.
        const std::string details =
            n == 0 ? "" : R"(, "components": [{"type": "LevelDetails", "ReplayGoalShare": )" +
                              std::to_string(n / 10.0) + "}]";
        std::ofstream(assets_ / "AllLevels" / (name + ".json"))
            << R"({"template": {"name": ")" << name << R"(", "position": [0, 0, 0])" << details
            << R"(, "children": [{"name": "Soil"}]}})";
      }
    }
  }
  static void TearDownTestSuite() { fs::remove_all(assets_); }

  LevelManagerTest() {
    platform::register_engine_types(registry_);
    register_game_types(registry_);
    registry_.install();
    // The fixture keeps a plain pointer to a system held by the scene. The system lives through
    // scene().clear(), which tests rely on when they load another level after clearing.
    resources_ = &scene().add_system<platform::Resources>(scene(), registry_, assets_);
  }
  void TearDown() override { SceneTest::TearDown(); }

  // Builds a manager with ten templates and no loading on wake. The configure call comes last in
  // the callback, so a test can override both defaults, and it comes before the frame below, so
  // the tables it fills are the ones applied. Stored levels have to be written before this helper
  // is called, since start reads them in that frame.
  LevelManager& manager(const std::function<void(LevelManager&)>& configure) {
    LevelManager& m =
        scene().create_object("LevelManager").add_component<LevelManager>([&](LevelManager& l) {
          l.Maxlevels = kTemplates;
          l.loadLevelOnAwake = false;
          configure(l);
        });
    frames(1);  // start applies the tables
    return m;
  }
  static void stored_level(int level) { keys::CurrentLevelIndex.set(level); }
  static void tutorial_done(bool done) { keys::isTutorialDone.set(done ? 1 : 0); }
  static void dig_level(int level) { keys::AntDigSpeedCount110.set(level); }

  platform::Resources& resources() { return *resources_; }

  static inline fs::path assets_;

 private:
  platform::TypeRegistry registry_;
  platform::Resources* resources_ = nullptr;
};

LevelClipperClass dig_row(int after, float diameter, int rate, float speed) {
  LevelClipperClass r;
  r.afterLevelIndex = after;
  r.diameter = diameter;
  r.createBlockRate = rate;
  r.requireSpeed = speed;
  return r;
}

// A table is walked from front to back, and a later match overwrites an earlier one. At level 5
// the coin rows for 0 and 2 match and the row for 5 does not, which gives 2, while the goal row
// for 4 matches and gives 250.
TEST_F(LevelManagerTest, LevelTablesApplyEveryRowBelowTheLevelInArrayOrder) {
  struct Case {
    int level;
    int coin;
    float farming;
    float require;
  };
  // Configured values 7, 0.25 and 50 stay until a row's threshold is passed (strictly).
  const std::vector<Case> cases = {
      {0, 7, 0.25f, 50}, {1, 1, 0.25f, 100}, {2, 1, 1.5f, 100}, {3, 2, 1.5f, 100},
      {5, 2, 1.5f, 250}, {6, 3, 4.0f, 250}, {40, 3, 4.0f, 250},
  };
  for (const Case& c : cases) {
    stored_level(c.level);
    LevelManager& m = manager([](LevelManager& l) {
      l.CoinValueUpdate = 7;
      l.FarmingSpeedUpdate = 0.25f;
      l.RequireCoin = 50;
      l.LevelCoinUpdate = {{"", 0, 1}, {"", 2, 2}, {"", 5, 3}};
      l.LevelFarmingSpeedUpdate = {{"", 1, 1.5f}, {"", 5, 4.0f}};
      l.NextLevelUpdate = {{"", 0, 100}, {"", 4, 250}};
    });
    EXPECT_EQ(m.CoinValueUpdate, c.coin) << "level " << c.level;
    EXPECT_FLOAT_EQ(m.FarmingSpeedUpdate, c.farming) << "level " << c.level;
    EXPECT_FLOAT_EQ(m.RequireCoin, c.require) << "level " << c.level;
    EXPECT_TRUE(logged("CurrentLevelIndex" + std::to_string(c.level)));
  }
  for (const auto& line : log_) {
    if (line.text.rfind("CurrentLevelIndex", 0) == 0) {
      EXPECT_EQ(line.level, platform::LogLevel::Error) << "the level diagnostic is an error line";
    }
  }
}

TEST_F(LevelManagerTest, TheLastQualifyingRowWinsEvenWhenRowsAreUnsorted) {
  stored_level(8);
  LevelManager& m = manager([](LevelManager& l) {
    // Level 8 passes the thresholds 5 and 0 but not 9. The row for 0 stands after the row for 5,
    // so it overwrites 3 with 1; a search for the highest threshold would give 3.
    l.LevelCoinUpdate = {{"late", 5, 3}, {"early", 0, 1}, {"future", 9, 9}};
  });
  EXPECT_EQ(m.CoinValueUpdate, 1);
}

// Unlike the level tables, dig level 3 already takes the row for 3, and dig level 5 stays on it
// because the next row starts at 6.
TEST_F(LevelManagerTest, DigTableFollowsTheDigLevelNotTheLevelNumber) {
  struct Case {
    int dig;
    float diameter;
    int rate;
    float speed;
  };
  // Thresholds are inclusive here: the row for 0 applies with no upgrade bought.
  const std::vector<Case> cases = {{0, 1.0f, 2, 3}, {2, 1.0f, 2, 3}, {3, 1.6f, 4, 5},
                                   {5, 1.6f, 4, 5}, {6, 2.4f, 6, 8}, {11, 2.4f, 6, 8}};
  stored_level(20);  // would qualify every row if the level number were used
  for (const Case& c : cases) {
    scene().clear();
    // The soil components are created before the manager, so they exist when its start pushes the
    // chosen row into them.
    auto& clipper = scene().create_object("Dig").add_component<AntClipper>();
    auto& blocks = scene().create_object("Blocks").add_component<BlockManager>();
    dig_level(c.dig);
    LevelManager& m = manager([](LevelManager& l) {
      l.LevelClipperUpdate = {dig_row(0, 1.0f, 2, 3), dig_row(3, 1.6f, 4, 5), dig_row(6, 2.4f, 6, 8)};
    });
    EXPECT_FLOAT_EQ(clipper.diameter, c.diameter) << "dig level " << c.dig;
    EXPECT_FLOAT_EQ(clipper.radius, c.diameter * 0.5f) << "the cut follows at once";
    EXPECT_EQ(blocks.createBlockRate, c.rate) << "dig level " << c.dig;
    EXPECT_FLOAT_EQ(m.requireZone2Speed, c.speed) << "dig level " << c.dig;
  }
}

TEST_F(LevelManagerTest, UpdateDrillSettingsPicksUpABoughtUpgrade) {
  auto& clipper = scene().create_object("Dig").add_component<AntClipper>();
  auto& blocks = scene().create_object("Blocks").add_component<BlockManager>();
  LevelManager& m = manager([](LevelManager& l) {
    l.LevelClipperUpdate = {dig_row(0, 1.0f, 2, 3), dig_row(1, 1.8f, 5, 6)};
  });
  ASSERT_FLOAT_EQ(clipper.diameter, 1.0f);
  // The manager's start has already run, so the new dig level takes effect through the explicit
  // call, which reads it again and applies the row for 1.
  dig_level(1);
  m.UpdateDrillSettings();
  EXPECT_FLOAT_EQ(clipper.diameter, 1.8f);
  EXPECT_FLOAT_EQ(clipper.radius, 0.9f);
  EXPECT_EQ(blocks.createBlockRate, 5);
  EXPECT_FLOAT_EQ(m.requireZone2Speed, 6);
}

TEST_F(LevelManagerTest, EmptyTablesAndMissingManagersKeepConfiguredValues) {
  auto& clipper = scene().create_object("Dig").add_component<AntClipper>([](AntClipper& a) {
    a.diameter = 3;
  });
  auto& blocks = scene().create_object("Blocks").add_component<BlockManager>();
  const int rate = blocks.createBlockRate;
  stored_level(5);
  LevelManager& m = manager([](LevelManager& l) {
    l.CoinValueUpdate = 4;
    l.RequireCoin = 70;
    l.requireZone2Speed = 2;
  });
  EXPECT_EQ(m.CoinValueUpdate, 4);
  EXPECT_FLOAT_EQ(m.RequireCoin, 70);
  EXPECT_FLOAT_EQ(m.requireZone2Speed, 2);
  EXPECT_FLOAT_EQ(clipper.diameter, 3);
  EXPECT_EQ(blocks.createBlockRate, rate);

  // A level with no soil managers still gets its own part of the dig setup.
  scene().clear();
  // The row for 0 matches because no dig level was stored and the comparison is inclusive. The
  // manager keeps requireSpeed itself and has to skip the clipper and the block manager, which are
  // gone after the clear.
  LevelManager& lone = manager([](LevelManager& l) { l.LevelClipperUpdate = {dig_row(0, 1, 2, 9)}; });
  EXPECT_FLOAT_EQ(lone.requireZone2Speed, 9);
}

TEST_F(LevelManagerTest, CurrentLevelIndexReadsTheStoreOrTheTestNumber) {
  LevelManager& m = manager([](LevelManager&) {});
  EXPECT_EQ(m.CurrentLevelIndex(), 0) << "a fresh install starts at the tutorial level";
  m.CurrentLevelIndex(5);
  EXPECT_EQ(store().get_int("CurrentLevelIndex", -1), 5);
  store().set_int("CurrentLevelIndex", 6);
  EXPECT_EQ(m.CurrentLevelIndex(), 6) << "read afresh, no cached copy";
  m.isLevelTest = true;
  m.LevelTestNumber = 2;
  EXPECT_EQ(m.CurrentLevelIndex(), 2);
  m.CurrentLevelIndex(7);
  EXPECT_EQ(store().get_int("CurrentLevelIndex", -1), 7) << "test mode still writes the store";
}

// The cases show how the template is chosen: an unfinished tutorial gives Level0 even with level 4
// stored, test mode replaces the stored level, and a number outside the templates is brought back
// to one that exists.
TEST_F(LevelManagerTest, LoadLevelPlacesTheChosenTemplateUnderTheParent) {
  struct Case {
    const char* what;
    int stored;
    bool done;
    bool video;
    bool test;
    int maxlevels;
    std::string placed;
    std::string logged;
  };
  // With Maxlevels 1, level 5 is past the end and a draw from level 1 upwards has nothing to
  // choose from, so template 0 is used. In the video case the log names Level3 although VLevel3 is
  // placed: the prefix is not part of the logged path.
  const std::vector<Case> cases = {
      {"fresh install", 0, false, false, false, 10, "Level0", "Tutorial"},
      {"tutorial not done", 4, false, false, false, 10, "Level0", "Tutorial"},
      {"a played level", 3, true, false, false, 10, "Level3", "AllLevels/Level3"},
      {"video templates", 3, true, true, false, 10, "VLevel3", "AllLevels/Level3"},
      {"test mode", 7, true, false, true, 10, "Level1", "AllLevels/Level1"},
      // A damaged store or a one-template level set must still load something that exists.
      {"negative level", -3, true, false, false, 10, "Level0", "AllLevels/Level0"},
      {"only the tutorial template", 5, true, false, false, 1, "Level0", "AllLevels/Level0"},
  };
  for (const Case& c : cases) {
    scene().clear();
    // Without this, a line such as AllLevels/Level3 from an earlier case would satisfy the check
    // of a later one.
    log_.clear();
    stored_level(c.stored);
    tutorial_done(c.done);
    Object& parent = scene().create_object("Levels");
    LevelManager& m = manager([&](LevelManager& l) {
      l.levelParent = platform::Ref<Object>(&parent);
      l.isvideo = c.video;
      l.isLevelTest = c.test;
      l.LevelTestNumber = 1;
      l.Maxlevels = c.maxlevels;
    });
    // 42 matches none of the stored levels, which shows that the argument goes into the log line
    // and does not choose the template.
    m.LoadLevel(42);
    Object* level = m.LoadedLevel();
    ASSERT_NE(level, nullptr) << c.what;
    EXPECT_EQ(level->name, c.placed) << c.what;
    EXPECT_FALSE(level->is_template()) << c.what;
    EXPECT_EQ(level->parent(), &parent) << c.what;
    ASSERT_EQ(parent.child_count(), 1u) << c.what;
    EXPECT_TRUE(logged("Level :  42")) << c.what;
    EXPECT_TRUE(logged(c.logged)) << c.what;
  }
}

TEST_F(LevelManagerTest, TutorialLevelLoadsWhileTablesUseTheStoredLevel) {
  stored_level(4);
  tutorial_done(false);
  LevelManager& m = manager([](LevelManager& l) { l.LevelCoinUpdate = {{"", 0, 1}, {"", 3, 2}}; });
  m.LoadLevel(4);
  ASSERT_NE(m.LoadedLevel(), nullptr);
  EXPECT_EQ(m.LoadedLevel()->name, "Level0");
  EXPECT_EQ(m.CoinValueUpdate, 2);
}

TEST_F(LevelManagerTest, PastTheLastTemplateARandomEarlierLevelIsDrawnEachLoad) {
  stored_level(kTemplates);
  tutorial_done(true);
  // The row for 9 matches level 10 but would match no drawn level from 1 to 9, so a coin value of
  // 5 proves which number the tables used.
  LevelManager& m = manager([](LevelManager& l) { l.LevelCoinUpdate = {{"", 9, 5}}; });
  EXPECT_EQ(m.CoinValueUpdate, 5) << "the tables use 10, not the drawn level";
  std::set<int> drawn;
  // Nine templates can be drawn. With an even draw, the chance that 400 draws miss one of them is
  // about 9 * (8/9)^400, far below one in a billion, so checking the full set does not make the
  // test flaky.
  for (int i = 0; i < 400; ++i) drawn.insert(m.TemplateNumber(m.CurrentLevelIndex()));
  EXPECT_EQ(*drawn.begin(), 1) << "the tutorial level is never drawn";
  EXPECT_EQ(*drawn.rbegin(), kTemplates - 1) << "the last template can come up";
  EXPECT_EQ(drawn.size(), static_cast<std::size_t>(kTemplates - 1));

  m.LoadLevel(kTemplates);
  ASSERT_NE(m.LoadedLevel(), nullptr);
  const std::string name = m.LoadedLevel()->name;
  EXPECT_NE(name, "Level0");
  EXPECT_TRUE(logged("AllLevels/" + name));
}

// Past the last template the goal is scaled by the ReplayGoalShare of the template that was drawn.
// With template 4 it is 2000 * 0.4 = 800, while a level played in its normal turn, 9 included,
// asks for the full 2000. The shares differ between templates, so the goal also shows which
// template it was taken from.
TEST_F(LevelManagerTest, ARandomReplayAsksForItsTemplatesShareOfTheGoal) {
  tutorial_done(true);
  struct Case {
    int stored;
    bool replay;
  };
  for (const Case& c : {Case{3, false}, Case{kTemplates - 1, false}, Case{kTemplates, true},
                        Case{kTemplates + 7, true}}) {
    scene().clear();
    stored_level(c.stored);
    LevelManager& m = manager([](LevelManager& l) {
      // The level has to be placed as the manager wakes, before start sets the goal, so that the
      // share of the placed template is known by then.
      l.loadLevelOnAwake = true;
      l.NextLevelUpdate = {{"", -1, 2000}};
    });
    ASSERT_NE(m.LoadedLevel(), nullptr) << "level " << c.stored;
    const int n = std::stoi(m.LoadedLevel()->name.substr(std::string("Level").size()));
    EXPECT_EQ(m.LoadedTemplate(), n) << "level " << c.stored;
    const float share = c.replay ? static_cast<float>(n) / 10 : 1.0f;
    EXPECT_FLOAT_EQ(m.RequireCoin, 2000 * share) << "level " << c.stored << ", template " << n;
  }
}

// Level 11 is below the Maxlevels of 15, so there is no random draw and template 11 is asked for
// directly, while the files end at 9. The failed load leaves no level, a template number of -1 and
// an empty parent.
TEST_F(LevelManagerTest, AMissingTemplatePlacesNothingAndSaysWhy) {
  stored_level(kTemplates + 1);  // Maxlevels claims more templates than there are
  tutorial_done(true);
  Object& parent = scene().create_object("Levels");
  LevelManager& m = manager([&](LevelManager& l) {
    l.Maxlevels = kTemplates + 5;
    l.levelParent = platform::Ref<Object>(&parent);
  });
  log_.clear();
  m.LoadLevel(kTemplates + 1);
  EXPECT_EQ(m.LoadedLevel(), nullptr);
  EXPECT_EQ(m.LoadedTemplate(), -1);
  EXPECT_EQ(parent.child_count(), 0u);
  // The text alone does not prove a failure, since LoadLevel also logs the path of a template that
  // loads; the match has to be on an error line.
  bool error = false;
  for (const auto& l : log_)
    if (l.level == platform::LogLevel::Error && l.text.find("AllLevels/Level11") != std::string::npos)
      error = true;
  EXPECT_TRUE(error) << "the loader names the missing template";
}

TEST_F(LevelManagerTest, ASceneFileWakesTheManagerWhichLoadsAndTunesItsLevel) {
  stored_level(3);
  tutorial_done(true);
  dig_level(1);
  const platform::LoadResult r = resources().load_text(R"({"objects": [
    {"name": "Levels", "id": "levels"},
    {"name": "Dig", "components": [{"type": "AntClipper"}]},
    {"name": "Blocks", "components": [{"type": "BlockManager"}]},
    {"name": "LevelManager", "components": [{"type": "LevelManager",
      "Maxlevels": 10, "levelParent": {"ref": "levels"}, "isvideo": true,
      "LevelCoinUpdate": [{"About": "start", "afterLevelIndex": 0, "coinValue": 2}],
      "LevelFarmingSpeedUpdate": [{"About": "", "afterLevelIndex": 1, "FarmingSpeed": 0.5}],
      "NextLevelUpdate": [{"About": "", "afterLevelIndex": 2, "RequiredCoin": 300}],
      "LevelClipperUpdate": [
        {"About": "base", "afterLevelIndex": 0, "diameter": 1.1, "createBlockRate": 3,
         "LocalPos": [0, 0, 1], "InstLocalPos": [0, 0, 2], "requireSpeed": 4},
        {"About": "drill 1", "afterLevelIndex": 1, "diameter": 1.7, "createBlockRate": 5,
         "LocalPos": [0, 0, 1.5], "InstLocalPos": [0, 0, 2.5], "requireSpeed": 6,
         "Zone1ClipTime": 0.2, "Zone2ClipTime": 0.3}]}]}]})",
                                                       "level.json");
  ASSERT_TRUE(r.ok()) << r.error_text();
  LevelManager* m = LevelManager::Instance.get();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->LevelClipperUpdate.size(), 2u);
  EXPECT_FLOAT_EQ(m->LevelClipperUpdate[1].Zone2ClipTime, 0.3f);
  EXPECT_FLOAT_EQ(m->LevelClipperUpdate[0].Zone1ClipTime, 0.1f) << "an unset clip time keeps 0.1";
  EXPECT_EQ(m->LevelClipperUpdate[1].InstLocalPos, platform::Vec3(0, 0, 2.5f));

  ASSERT_NE(m->LoadedLevel(), nullptr) << "placed as the manager woke";
  EXPECT_EQ(m->LoadedLevel()->name, "VLevel3");
  Object* levels = scene().find("Levels");
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(m->LoadedLevel()->parent(), levels);

  // The tables wait for start in this frame. Stored level 3 passes the thresholds 0, 1 and 2 of
  // the three level tables, and dig level 1 takes the second clipper row. Template 3 is played in
  // its normal turn, so the goal stays at 300 and is not scaled by its share of 0.3.
  frames(1);
  EXPECT_EQ(m->CoinValueUpdate, 2);
  EXPECT_FLOAT_EQ(m->FarmingSpeedUpdate, 0.5f);
  EXPECT_FLOAT_EQ(m->RequireCoin, 300);
  EXPECT_FLOAT_EQ(m->requireZone2Speed, 6);
  EXPECT_FLOAT_EQ(AntClipper::Instance->diameter, 1.7f);
  EXPECT_EQ(BlockManager::Instance->createBlockRate, 5);
  EXPECT_FLOAT_EQ(m->currentCoin, 0);
}

TEST_F(LevelManagerTest, TheFirstManagerIsTheInstanceUntilItIsDestroyed) {
  LevelManager& first = manager([](LevelManager&) {});
  manager([](LevelManager&) {});
  EXPECT_EQ(LevelManager::Instance.get(), &first);
  scene().destroy(first.object());
  // The destroy is complete after this frame and Instance is free again. The third manager takes
  // it, although the second one is older and still alive.
  frames(1);
  LevelManager& third = manager([](LevelManager&) {});
  EXPECT_EQ(LevelManager::Instance.get(), &third);
}

TEST_F(LevelManagerTest, ACopiedManagerHasPlacedNothing) {
  tutorial_done(true);
  LevelManager& m = manager([](LevelManager& l) { l.LevelTestNumber = 2; });
  m.LoadLevel(0);
  ASSERT_NE(m.LoadedLevel(), nullptr);
  // The copy also takes over loadLevelOnAwake as false, so it places nothing of its own as it
  // wakes, and a level found in it could come from copied run-time state alone.
  Object& copy = scene().instantiate(m.object());
  auto* other = copy.get_component<LevelManager>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->LoadedLevel(), nullptr);
  EXPECT_EQ(other->LevelTestNumber, 2) << "designer fields are copied";
}

// Empty tables are a designer's oversight, not a broken file: the level loads, says so once per
// table, and plays on the values the manager was given.
TEST_F(LevelManagerTest, EmptyTablesLoadWithOneWarningEachAndKeepTheConfiguredValues) {
  const platform::LoadResult r = resources().load_text(R"({"objects": [{"name": "LevelManager",
    "components": [{"type": "LevelManager", "loadLevelOnAwake": false, "CoinValueUpdate": 7,
      "RequireCoin": 250, "LevelCoinUpdate": [], "NextLevelUpdate": []}]}]})", "levels.json");
  ASSERT_TRUE(r.ok()) << r.error_text();
  std::vector<std::string> warnings;
  for (const auto& w : r.warnings) warnings.push_back(w.text());
  // Comparing the whole list fixes both the order and the number of warnings. LevelClipperUpdate
  // is left out of the JSON and is reported just like the two tables written as [];
  // LevelFarmingSpeedUpdate is left out too and draws no warning.
  EXPECT_EQ(warnings,
            (std::vector<std::string>{
                "levels.json: LevelManager: LevelManager.LevelCoinUpdate: empty: the configured "
                "values stay in force",
                "levels.json: LevelManager: LevelManager.LevelClipperUpdate: empty: the "
                "configured values stay in force",
                "levels.json: LevelManager: LevelManager.NextLevelUpdate: empty: the configured "
                "values stay in force"}));
  frames(2);
  ASSERT_TRUE(LevelManager::Instance);
  EXPECT_EQ(LevelManager::Instance->CoinValueUpdate, 7);
  EXPECT_EQ(LevelManager::Instance->RequireCoin, 250.0f);
}

}  // namespace
