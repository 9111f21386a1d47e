#pragma once
// Copies the save file's write-ahead log back into the database on a thread of its own. A
// checkpoint fsyncs and can take milliseconds, which a frame cannot afford.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace platform {

class Checkpointer {
 public:
  // A log this long gets checkpointed at once instead of at the next tick.
  static constexpr int kUrgentFrames = 200;
  static constexpr std::chrono::milliseconds kInterval{1000};
  // Saves this close together are a burst; the log is not restarted in the middle of one.
  static constexpr std::chrono::milliseconds kQuietBeforeRestart{2};

  // Opens a second connection to PATH and starts the thread; null (with ERROR set) on failure.
  [[nodiscard]] static std::unique_ptr<Checkpointer> start(const std::string& path,
                                                           std::string& error);

  // Stops the thread after a last checkpoint that empties the log.
  ~Checkpointer();
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  // Called on the writing thread after each commit with the log's length in frames. Never waits
  // on a checkpoint in progress.
  void note_commit(int wal_frames);

  [[nodiscard]] std::uint64_t completed() const { return completed_.load(); }

  // The SQLite error that began the latest streak of failed checkpoints, or 0; each streak is
  // returned once. The writing thread does the logging, so nothing logs from this thread.
  [[nodiscard]] int take_failure() {
    return failure_.load(std::memory_order_relaxed) == 0 ? 0 : failure_.exchange(0);
  }

 private:
  Checkpointer(sqlite3* db, int user_version);
  void run();
  void checkpoint(int mode);
  void restart_log();
  static std::int64_t now_ns();
  void wake();

  sqlite3* db_;
  const std::string restart_sql_;
  std::mutex mutex_;  // held only around flag checks, never during a checkpoint
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<bool> dirty_{false};
  std::atomic<bool> urgent_{false};
  std::atomic<std::uint64_t> completed_{0};
  std::atomic<int> failure_{0};
  std::atomic<std::int64_t> last_commit_ns_{0};
  bool failing_ = false;  // used by the thread only: report a failure streak once
  std::thread thread_;
};

}  // namespace platform
