/*
 * Checks that events reach the log and, when the save is a file, a JSON lines file beside it, and
 * that the start-up components share one start of the services. The fixture makes a save in a
 * scratch folder the current one, components or Record write events, and tests read the file back
 * in order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/store/progress_store.hpp"
#include "presentation/event_manager_sdk.hpp"
#include "presentation/fb_manager.hpp"
#include "presentation/quillfern.hpp"
#include "support/scene_fixture.hpp"

using namespace burrow;
namespace fs = std::filesystem;

namespace {

// A save file in a scratch folder, so the event log has somewhere to go.
class EventLog : public burrow_test::SceneTest {
 protected:
  EventLog() {
    folder_ = fs::temp_directory_path() /
              ("burrow-events-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder name is built from the seed and the test name, so it can repeat between runs.
    // Leftover lines would upset the exact counts below.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    saved_ = platform::ProgressStore::open(folder_ / "progress.db").store;
    platform::ProgressStore::set_current(saved_.get());
  }
  // The order matters: the current store is pointed away before the save is destroyed, and the
  // save is closed before its folder is deleted.
  ~EventLog() override {
    platform::ProgressStore::set_current(&store());
    saved_.reset();
    fs::remove_all(folder_);
  }
  // Reads the file afresh on each call, so it can be used again after more events. A file that
  // does not exist gives an empty list.
  std::vector<std::string> lines() {
    std::ifstream in(folder_ / "events.jsonl");
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }

  fs::path folder_;
  std::unique_ptr<platform::ProgressStore> saved_;
};

TEST_F(EventLog, EachEventIsOneJsonLineBesideTheSave) {
  auto& events = scene().create_object("EventManagerSDK").add_component<EventManagerSDK>();
  // 30 frames are half a second, which is the 0.500 the pattern below expects as gameTime.
  frames(30);
  events.SSGameStarEventCall("2");
  events.SSGameWinEventCall("3");
  events.SSGameOverEventCall("3");
  const std::vector<std::string> got = lines();
  ASSERT_EQ(got.size(), 3u);
  // The whole line has to match, so an extra or reordered field fails. The clock time is checked
  // for its shape alone; the two groups capture the name and the level.
  const std::regex line(
      R"re(\{"name": "(\w+)", "level": "(\d+)", "time": "\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", "gameTime": 0\.500\})re");
  const char* names[] = {"GameStart", "GameWin", "GameOver"};
  const char* levels[] = {"2", "3", "3"};
  for (std::size_t i = 0; i < got.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(got[i], m, line)) << got[i];
    EXPECT_EQ(m[1], names[i]);
    EXPECT_EQ(m[2], levels[i]);
  }
  EXPECT_TRUE(logged("event GameWin 3"));
}

TEST_F(EventLog, ASaveInMemoryOnlyLogsItsEvents) {
  // Replaces the fixture's file save with the scene's own store, which has no path to put an event
  // file beside.
  platform::ProgressStore::set_current(&store());
  EXPECT_TRUE(EventManagerSDK::EventLogPath().empty());
  EventManagerSDK::Record("GameStart", "0");
  EXPECT_TRUE(logged("event GameStart 0"));
  EXPECT_FALSE(fs::exists(folder_ / "events.jsonl"));
}

TEST_F(EventLog, OneStartUpObjectPerRunAndItStartsTheServicesOnce) {
  auto& first = scene().create_object("Quillfern").add_component<Quillfern>();
  frames(1);
  EXPECT_TRUE(first.object().survives_loads);
  scene().create_object("Quillfern").add_component<Quillfern>();  // as a reloaded scene brings
  frames(2);
  EXPECT_TRUE(logged("Instance of Quillfern already exists!"));
  // The first object keeps the role and the later one is removed, as the count of one below
  // confirms.
  EXPECT_EQ(Quillfern::_instance.get(), &first);
  int quillferns = 0;
  for (const auto& o : scene().objects()) quillferns += o && o->name == "Quillfern" ? 1 : 0;
  EXPECT_EQ(quillferns, 1);
  const std::vector<std::string> got = lines();
  // Two lines in all: the second object added no start events of its own.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0].find("\"AdsStart\""), std::string::npos);
  EXPECT_NE(got[1].find("\"ActivateApp\""), std::string::npos);
}

TEST(QuillfernKey, OnlyEmptyOrEightySixCharactersOfItsAlphabet) {
  EXPECT_TRUE(Quillfern::ValidAdKey(""));
  // 80 letters and 6 more make 86. The next two cases fail for one reason each: 85 is one short,
  // and 85 plus the exclamation mark has the right length but a character outside the alphabet.
  EXPECT_TRUE(Quillfern::ValidAdKey(std::string(80, 'a') + "-_Z09x"));
  EXPECT_FALSE(Quillfern::ValidAdKey(std::string(85, 'a')));
  EXPECT_FALSE(Quillfern::ValidAdKey(std::string(85, 'a') + "!"));
}

}  // namespace

namespace {

// Whichever of the two starts the social service second only sends the activate-app event.
TEST_F(EventLog, TheScenesSocialStartAndTheStartUpObjectStartTheServiceOnce) {
  auto& startup = scene().create_object("Quillfern").add_component<Quillfern>();
  scene().create_object("FBManager").add_component<FBManager>();
  // No frame has run yet, so the manager does its work as it is added, ahead of the start-up
  // object.
  EXPECT_TRUE(startup.socialStarted) << "the scene's manager started it";
  EXPECT_TRUE(logged("FBManager: social events started (local event log)"));
  frames(1);  // the start-up object starts now
  EXPECT_FALSE(logged("Quillfern: social events started (local event log)"));
  const std::vector<std::string> got = lines();
  // In order: the manager's ActivateApp, then AdsStart and a second ActivateApp from the start-up
  // object, which skips the social start but still sends the event.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NE(got[0].find("\"ActivateApp\""), std::string::npos);
  EXPECT_NE(got[1].find("\"AdsStart\""), std::string::npos);
  EXPECT_NE(got[2].find("\"ActivateApp\""), std::string::npos);

  // A reloaded scene's manager finds the service started.
  scene().create_object("FBManager").add_component<FBManager>();
  // One more line than before: this manager adds its ActivateApp and nothing else.
  EXPECT_EQ(lines().size(), 4u);
  EXPECT_NE(lines().back().find("\"ActivateApp\""), std::string::npos);
}

}  // namespace
