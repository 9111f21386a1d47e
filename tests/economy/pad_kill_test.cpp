// A run killed in the middle of a payment: whatever the moment, the save holds the coins in the
// wallet and the coins paid into the pad adding up to what the wallet held before. The payment
// runs in a child process (tests/tools/pad_kill.cpp) that is stopped with SIGKILL.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/progress_keys.hpp"
#include "platform/random/random.hpp"
#include "platform/store/progress_store.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr const char* kTool = BURROW_BINARY_DIR "/tests/pad_kill";

// Starts the tool on PATH and kills it once it has played `frames` frames.
bool run_and_kill(const fs::path& path, int frames) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::string arg = path.string();
  char* argv[] = {const_cast<char*>(kTool), arg.data(), nullptr};
  pid_t pid = 0;
  const int err = ::posix_spawn(&pid, kTool, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (err != 0) {
    ::close(fds[0]);
    return false;
  }
  int lines = 0;
  char c = 0;
  while (lines < frames && ::read(fds[0], &c, 1) == 1)
    if (c == '\n') ++lines;
  ::kill(pid, SIGKILL);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return lines == frames && WIFSIGNALED(status);
}

TEST(PadKills, ASaveKilledMidPaymentNeverLosesOrMakesCoins) {
  const fs::path dir = fs::temp_directory_path() / ("pad_kill_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  platform::Random::seed(99);
  int mid_payment = 0;
  for (int run = 0; run < 12; ++run) {
    const fs::path save = dir / ("run" + std::to_string(run) + ".db");
    const int frames = platform::Random::range(40, 3000);
    ASSERT_TRUE(run_and_kill(save, frames)) << "run " << run;
    platform::OpenResult opened = platform::ProgressStore::open(save);
    ASSERT_TRUE(opened.store) << opened.error;
    platform::ProgressStore::set_current(opened.store.get());
    const float coins = burrow::keys::TotalCoins.get();
    const int owed = burrow::keys::RemainAreaPrice("K", 50000).get();
    platform::ProgressStore::set_current(nullptr);
    EXPECT_FLOAT_EQ(coins + static_cast<float>(50000 - owed), 100000)
        << "run " << run << " killed after " << frames << " frames: " << coins << " coins, "
        << owed << " owed";
    EXPECT_GE(coins, 0);
    EXPECT_GE(owed, 0);
    mid_payment += owed < 50000 && owed > 0;
  }
  EXPECT_GT(mid_payment, 6) << "most kills should land mid-payment";
  fs::remove_all(dir);
}

}  // namespace
