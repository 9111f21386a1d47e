// A disk that fails or stalls after the game started must never hold up or stop the game: writes
// return at once, the values stay readable from memory, the failure is logged once, and the writer
// thread saves everything once the disk is back. The faults come from a shim file system.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "fault_vfs.hpp"
#include "platform/store/progress_store.hpp"
#include "store_test_support.hpp"

namespace {

using platform::LogLevel;
using platform::ProgressStore;
using store_test::FaultVfs;
using store_test::LogCatcher;
using store_test::TempDir;
namespace fs = std::filesystem;

// Polls COND until it holds; the deadline only stops a hang.
template <class Cond>
bool eventually(Cond cond) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void write_values(ProgressStore& store, const std::string& prefix, int count) {
  for (int i = 0; i < count; ++i) store.set_int(prefix + std::to_string(i), i);
}

void expect_values(const ProgressStore& store, const std::string& prefix, int count) {
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(store.get_int(prefix + std::to_string(i), -1), i) << prefix << i;
}

// A save on the shim disk with ten values written while it was healthy.
class StoreFaults : public ::testing::Test {
 protected:
  std::unique_ptr<ProgressStore> open_started() {
    platform::OpenResult opened = ProgressStore::open(path);
    EXPECT_NE(opened.store, nullptr) << opened.error;
    if (!opened.store) return nullptr;
    write_values(*opened.store, "before.", 10);
    opened.store->flush();
    EXPECT_FALSE(opened.store->save_failing());
    return std::move(opened.store);
  }

  TempDir dir;
  const fs::path path = dir / "save.db";
  FaultVfs disk;
};

TEST_F(StoreFaults, AFullDiskIsReportedOnceAndEverythingIsSavedWhenItHasRoomAgain) {
  LogCatcher log;
  {
    auto opened = open_started();
    ASSERT_NE(opened, nullptr);
    ProgressStore& store = *opened;

    disk.set(FaultVfs::Mode::Full);
    write_values(store, "full.", 50);
    store.flush();
    EXPECT_TRUE(store.save_failing());
    EXPECT_GT(disk.faults(), 0);
    expect_values(store, "full.", 50);  // the game plays on with what is in memory
    write_values(store, "more.", 50);
    store.flush();
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u) << "one line for the whole failure";
    EXPECT_NE(log.texts(LogLevel::Error)[0].find(path.string()), std::string::npos);
    EXPECT_LT(store.writes_committed(), store.writes_made());

    // The disk has room again: the writer thread retries by itself, with no new write.
    disk.set(FaultVfs::Mode::Healthy);
    EXPECT_TRUE(eventually([&] { return store.writes_committed() == store.writes_made(); }));
    EXPECT_FALSE(store.save_failing());
    store.set_int("after", 1);  // the game thread logs what the writer found
    EXPECT_EQ(log.texts(LogLevel::Info).size(), 1u) << "saved again";
  }
  platform::OpenResult reopened = ProgressStore::open(path);
  ASSERT_NE(reopened.store, nullptr) << reopened.error;
  expect_values(*reopened.store, "before.", 10);
  expect_values(*reopened.store, "full.", 50);
  expect_values(*reopened.store, "more.", 50);
  EXPECT_EQ(reopened.store->get_int("after"), 1);
  EXPECT_EQ(reopened.store->size(), 111u);
}

TEST_F(StoreFaults, WritesReturnWhileTheDiskIsStalledAndAreCommittedInOrderOnceItMoves) {
  {
    auto opened = open_started();
    ASSERT_NE(opened, nullptr);
    ProgressStore& store = *opened;

    disk.set(FaultVfs::Mode::Stalled);
    // A watchdog frees the disk after a while, so a store that waits on it shows up as writes
    // that returned only after the release rather than as a hung test.
    std::atomic<bool> released{false};
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!done && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      released = true;
      disk.set(FaultVfs::Mode::Healthy);
    });
    store.set_int("stalled.first", 1);
    ASSERT_TRUE(eventually([&] { return disk.faults() > 0 || released; }));
    write_values(store, "stalled.", 200);  // the writer thread is stuck in the disk meanwhile
    store.set_int("stalled.0", 7);         // a later write of the same key wins
    const bool returned_while_stalled = !released;
    EXPECT_EQ(store.get_int("stalled.0"), 7);
    EXPECT_EQ(store.get_int("stalled.199"), 199);
    EXPECT_EQ(store.writes_committed(), 10u) << "nothing got through the stalled disk";
    done = true;
    watchdog.join();
    EXPECT_TRUE(returned_while_stalled) << "the writes waited for the disk";
    store.flush();
    EXPECT_EQ(store.writes_committed(), store.writes_made());
    EXPECT_FALSE(store.save_failing());
  }
  platform::OpenResult reopened = ProgressStore::open(path);
  ASSERT_NE(reopened.store, nullptr) << reopened.error;
  expect_values(*reopened.store, "before.", 10);
  EXPECT_EQ(reopened.store->get_int("stalled.0"), 7);
  EXPECT_EQ(reopened.store->get_int("stalled.199"), 199);
  EXPECT_EQ(reopened.store->get_int("stalled.first"), 1);
}

}  // namespace
