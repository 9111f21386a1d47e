// A save must keep every write the store reported committed, even when the game is killed in the
// middle of a burst of writes, and lose no more than the writes still queued. The burst runs in a
// child process (tests/tools/store_burst.cpp) that reports each write it made and each one the
// store committed; the test kills it and then looks for every committed write.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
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
  long made = 0;           // consecutive "made <i>" lines read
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
      } else if (run.in_order && line == "made " + std::to_string(run.made)) {
        ++run.made;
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

// Kills one burst after KILL_AFTER committed writes and checks the save it leaves. Returns how
// many of the writes made were not on disk (queued, not yet committed), or -1 on a failure.
long kill_and_check(long kill_after) {
  TempDir dir;
  const fs::path path = dir / "save.db";
  BurstRun run = run_and_kill(path, kill_after);
  EXPECT_TRUE(run.in_order) << "unexpected output: " << run.stray_text;
  EXPECT_TRUE(run.killed) << "the burst must die of the kill, mid-way";
  EXPECT_GE(run.lines, kill_after);
  if (!run.in_order || !run.killed || run.lines < kill_after) return -1;
  EXPECT_TRUE(fs::exists(dir / "save.db-wal")) << "a killed run leaves its log for recovery";

  platform::OpenResult reopened = ProgressStore::open(path);
  EXPECT_NE(reopened.store, nullptr) << reopened.error;
  if (!reopened.store) return -1;
  EXPECT_EQ(reopened.notice, "") << "a killed save is not damaged";
  const ProgressStore& store = *reopened.store;
  long missing = 0;
  for (long i = 0; i < run.lines; ++i) {
    const std::string n = std::to_string(i);
    const float half = static_cast<float>(i) * 0.5f;
    bool ok = i % 2 == 0 ? store.get_int("k" + n, -1) == i
                         : std::bit_cast<std::uint32_t>(store.get_float("f" + n, -1.0f)) ==
                               std::bit_cast<std::uint32_t>(half);
    if (!ok && missing++ < 5) ADD_FAILURE() << "committed write " << i << " was lost or changed";
  }
  EXPECT_EQ(missing, 0) << "of " << run.lines << " committed writes";
  // Committed in order: whatever else is there is the writes that came next, and no more than
  // were made (one may have been made just before the kill, its line unwritten).
  const auto on_disk = static_cast<long>(store.size());
  EXPECT_GE(on_disk, run.lines);
  EXPECT_LE(on_disk, run.made + 1);
  for (long i = run.lines; i < on_disk; ++i)
    EXPECT_TRUE(store.has_key((i % 2 == 0 ? "k" : "f") + std::to_string(i))) << i;
  return missing == 0 ? std::max(0L, run.made - on_disk) : -1;
}

class StoreKill : public ::testing::TestWithParam<long> {};

TEST_P(StoreKill, EveryCommittedWriteSurvivesSigkill) {
  ASSERT_TRUE(fs::exists(kBurstTool)) << kBurstTool;
  EXPECT_GE(kill_and_check(GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(AfterLines, StoreKill, ::testing::Values(300L, 1500L, 5000L));

// A hundred kills at scattered moments; how many queued writes a kill dropped is printed.
TEST(StoreKills, AHundredKillsLoseNoCommittedWrite) {
  ASSERT_TRUE(fs::exists(kBurstTool)) << kBurstTool;
  long worst = 0;
  for (long k = 0; k < 100; ++k) {
    const long dropped = kill_and_check(5 + (k * 37) % 700);
    ASSERT_GE(dropped, 0) << "kill " << k;
    worst = std::max(worst, dropped);
  }
  std::printf("most queued writes one kill dropped: %ld\n", worst);
}

}  // namespace
