#pragma once
// Writes the store's changes to the save file on a thread of its own, so that a save never waits
// on the disk on the game thread. Writes are committed in the order they were made, every batch
// that gathered while the last one was written in one transaction. A write that fails (the disk
// full, read-only, gone, or the file locked) stays queued in memory and is tried again with the
// next batch or after kRetry, whichever comes first.
//
// The game thread never takes a lock to queue a write: it fills one of two queues while the
// thread writes the other, and the thread swaps them only between two writes. A lock the thread
// held at the wrong moment would cost the game thread a trip through the kernel.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class StoreWriter {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;
  static constexpr std::chrono::milliseconds kRetry{200};
  // How often the thread looks for new writes. A write does not wake it: waking a thread is a
  // system call, which on a busy machine can cost the game thread tens of microseconds.
  static constexpr std::chrono::milliseconds kPoll{1};

  // DB and UPSERT belong to the writer's thread from now on; PATH names the file in reports.
  StoreWriter(sqlite3* db, sqlite3_stmt* upsert, std::string path);
  // Writes what is still queued (one last try), then stops the thread.
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // Queues a write; never waits on the disk nor on a lock. Reuses the queue's memory once it has
  // grown. Called from one thread only, the same one that calls hold and release.
  void enqueue(const std::string& key, const Value& value);
  // Waits until every write queued so far has been tried at least once.
  void flush();
  // While held, queued writes wait, so the writes made between hold and release reach the disk in
  // one transaction. Holds nest.
  void hold();
  void release();

  // Writes queued so far, and how many of them (the first ones, in order) are on disk.
  [[nodiscard]] std::uint64_t queued() const { return queued_.load(); }
  [[nodiscard]] std::uint64_t committed() const { return committed_.load(); }
  // When the latest commit finished; read after committed() it is that commit's or a later one's.
  [[nodiscard]] std::chrono::steady_clock::time_point last_commit_time() const {
    return std::chrono::steady_clock::time_point(
        std::chrono::steady_clock::duration(committed_at_.load()));
  }
  [[nodiscard]] bool failing() const { return failing_.load(); }

  // A change the game thread should log (the writer's thread never logs): a failure streak
  // began (ERROR true, TEXT the reason) or ended. Each change is returned once.
  struct Report {
    bool error = false;
    std::string text;
  };
  [[nodiscard]] bool take_report(Report& out);

 private:
  struct Entry {
    std::string key;
    Value value;
  };
  struct Queue {
    std::vector<Entry> entries;  // entries past count are spare
    std::size_t count = 0;
    std::uint64_t last_seq = 0;
  };
  // state_: bit 0 names the queue open to the game thread, bit 1 is set while it appends to it,
  // and the bits above count the open write groups.
  static constexpr std::uint32_t kOpenQueue = 1;
  static constexpr std::uint32_t kAppending = 2;
  static constexpr std::uint32_t kOneHold = 4;

  void run();
  // Takes the open queue for the thread, unless a write group is open (and the thread is not
  // stopping) or nothing new was queued. Null when it took nothing.
  Queue* take_queue(bool stopping);
  // One transaction: the values that failed before, then QUEUE's. Returns the SQLite code, with
  // the reason in ERROR when it failed.
  int write_batch(const Queue* queue, std::string& error);
  [[nodiscard]] int write_row(const std::string& key, const Value& value);
  void note_result(bool ok, const std::string& error, std::uint64_t last_seq);

  sqlite3* db_;
  sqlite3_stmt* upsert_;
  const std::string path_;

  Queue queues_[2];
  std::atomic<std::uint32_t> state_{0};
  std::atomic<std::uint64_t> queued_{0};
  std::atomic<std::uint64_t> committed_{0};
  std::atomic<std::chrono::steady_clock::rep> committed_at_{0};
  std::atomic<bool> failing_{false};

  // Stopping, flushing and the flush's answer; the game thread takes this lock only to flush.
  std::mutex control_;
  std::condition_variable wake_;
  std::condition_variable tried_;
  bool stop_ = false;
  bool flush_wanted_ = false;
  std::uint64_t tried_seq_ = 0;  // every write up to this one has been tried

  std::mutex reports_mutex_;
  std::atomic<bool> has_reports_{false};
  std::vector<Report> reports_;  // oldest first

  // The thread's own: the last write it took, and the latest value of every key not on disk.
  std::uint64_t taken_seq_ = 0;
  std::map<std::string, Value, std::less<>> unsaved_;
  std::thread thread_;
};

}  // namespace platform
