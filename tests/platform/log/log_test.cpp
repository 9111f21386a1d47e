/*
 * Checks how log lines are stamped and formatted, what the switch silences and where lines go once
 * a file is set. Lines land in log_ until a test removes the sink. The switch is shared state, so
 * each test that turns it off turns it on again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/log/log.hpp"
#include "support/scene_fixture.hpp"

using namespace platform;

namespace {

class Log : public burrow_test::SceneTest {};

TEST_F(Log, LinesCarryGameTimeAndFrame) {
  // 30 frames of 1/60 s make the 0.5 s expected below.
  frames(30);
  log_error("Tap ToPlay");
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].frame, 30);
  EXPECT_NEAR(log_[0].game_time, 0.5, 1e-9);
  EXPECT_EQ(format_log_line(log_[0]), "[    0.500 #30] error: Tap ToPlay");
}

TEST_F(Log, TheSwitchSilencesEveryLevel) {
  set_log_enabled(false);
  log_info("a");
  log_warning("b");
  log_error("c");
  EXPECT_TRUE(log_.empty());
  set_log_enabled(true);
  log_warning("d");
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].level, LogLevel::Warning);
}

TEST_F(Log, FileSinkWritesFormattedLines) {
  // Removes the sink that fills log_, so that the lines go to the file.
  set_log_sink({});
  const std::string path = ::testing::TempDir() + "burrow_log_test.txt";
  ASSERT_TRUE(set_log_file(path));
  frames(2);
  log_info("hello");
  // Read while the log is still open, so the line must have reached the file without waiting for
  // the close.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  close_log_file();
  EXPECT_EQ(text.str(), "[    0.033 #2] info: hello\n");
  EXPECT_FALSE(set_log_file("/nonexistent-dir/x/log.txt"));
}

// --log asks for the game's log: a scene that switches logging off does not empty the file.
TEST_F(Log, AFileGetsTheLinesWhileTheSwitchIsOff) {
  set_log_sink({});
  const std::string path = ::testing::TempDir() + "burrow_log_switch_test.txt";
  ASSERT_TRUE(set_log_file(path));
  set_log_enabled(false);
  log_warning("still here");
  close_log_file();
  log_warning("nowhere");  // back to stderr, which the switch silences
  set_log_enabled(true);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[    0.000 #0] warning: still here\n");
}

}  // namespace
