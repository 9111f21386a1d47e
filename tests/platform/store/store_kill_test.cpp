// A save must keep every write that returned, even when the game is killed in the middle of a
// burst of writes. The burst runs in a child process (tests/tools/store_burst.cpp) that reports
// each write it finished; the test kills it and then looks for every reported write.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/progress_store.hpp"
#include "store_test_support.hpp"

extern char** environ;

namespace {

using platform::ProgressStore;
using store_test::TempDir;
namespace fs = std::filesystem;

constexpr const char* kBurstTool = BURROW_BINARY_DIR "/tests/store_burst";

struct BurstRun {
  long lines = 0;          // consecutive "wrote <i>" lines read, i = 0 .. lines - 1
  bool in_order = true;    // every line was the one expected next
  bool killed = false;     // the child died of our SIGKILL, not on its own
  std::string stray_text;  // the first line that was not the expected one
};

// Starts the burst on PATH, kills it once KILL_AFTER lines have arrived, and reads the pipe to
// the end: lines written between the kill and the child's death count as well.
BurstRun run_and_kill(const fs::path& path, long kill_after) {
  BurstRun run;
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2: " << std::strerror(errno);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  std::string path_arg = path.string();
  std::string count_arg = "10000000";  // far more than it gets to write before the kill
  char* argv[] = {const_cast<char*>(kBurstTool), path_arg.data(), count_arg.data(), nullptr};
  pid_t pid = 0;
  int spawn_error = ::posix_spawn(&pid, kBurstTool, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (spawn_error != 0) {
    ::close(pipe_fds[0]);
    ADD_FAILURE() << "cannot start " << kBurstTool << ": " << std::strerror(spawn_error);
    return run;
  }

  // Only a hang ends here; a healthy run takes well under a second.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  bool kill_sent = false;
  std::string pending;
  char buffer[4096];
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ADD_FAILURE() << "the burst did not end in time";
      break;
    }
    pollfd ready{pipe_fds[0], POLLIN, 0};
    int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) continue;
    ssize_t got = ::read(pipe_fds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the child is gone
    pending.append(buffer, static_cast<std::size_t>(got));
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = pending.substr(start, end - start);
      if (run.in_order && line == "wrote " + std::to_string(run.lines)) {
        ++run.lines;
      } else if (run.in_order) {
        run.in_order = false;
        run.stray_text = line;
      }
    }
    pending.erase(0, start);
    if (!kill_sent && run.lines >= kill_after) {
      ::kill(pid, SIGKILL);
      kill_sent = true;
    }
  }
  ::close(pipe_fds[0]);
  if (!kill_sent) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.killed = kill_sent && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return run;
}

class StoreKill : public ::testing::TestWithParam<long> {};

TEST_P(StoreKill, EveryWriteThatReturnedSurvivesSigkill) {
  ASSERT_TRUE(fs::exists(kBurstTool)) << kBurstTool;
  TempDir dir;
  const fs::path path = dir / "save.db";
  BurstRun run = run_and_kill(path, GetParam());
  ASSERT_TRUE(run.in_order) << "unexpected output: " << run.stray_text;
  ASSERT_TRUE(run.killed) << "the burst must die of the kill, mid-way";
  ASSERT_GE(run.lines, GetParam());
  EXPECT_TRUE(fs::exists(dir / "save.db-wal")) << "a killed run leaves its log for recovery";

  platform::OpenResult reopened = ProgressStore::open(path);
  ASSERT_NE(reopened.store, nullptr) << reopened.error;
  EXPECT_EQ(reopened.notice, "") << "a killed save is not damaged";
  const ProgressStore& store = *reopened.store;
  long missing = 0;
  for (long i = 0; i < run.lines; ++i) {
    const std::string n = std::to_string(i);
    const float half = static_cast<float>(i) * 0.5f;
    bool ok = i % 2 == 0 ? store.get_int("k" + n, -1) == i
                         : std::bit_cast<std::uint32_t>(store.get_float("f" + n, -1.0f)) ==
                               std::bit_cast<std::uint32_t>(half);
    if (!ok && missing++ < 5) ADD_FAILURE() << "write " << i << " was lost or changed";
  }
  EXPECT_EQ(missing, 0) << "of " << run.lines << " reported writes";
  // At most the one write that committed just before the kill went unreported.
  EXPECT_GE(store.size(), static_cast<std::size_t>(run.lines));
  EXPECT_LE(store.size(), static_cast<std::size_t>(run.lines) + 1);
}

INSTANTIATE_TEST_SUITE_P(AfterLines, StoreKill, ::testing::Values(300L, 1500L, 5000L));

}  // namespace
