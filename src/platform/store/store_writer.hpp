#pragma once
// Writes the store's changes to the save file on a thread of its own, so that a save never waits
// on the disk on the game thread. Writes are committed in the order they were made, every batch
// that gathered while the last one was written in one transaction. A write that fails (the disk
// full, read-only, gone, or the file locked) stays queued in memory and is tried again with the
// next batch or after kRetry, whichever comes first.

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

  // Queues a write; never waits on the disk. Reuses the queue's memory once it has grown.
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
  void run();
  // One transaction: the values that failed before, then BATCH. Returns the SQLite code, with
  // the reason in ERROR when it failed.
  int write_batch(const std::vector<Entry>& batch, std::size_t count, std::string& error);
  [[nodiscard]] int write_row(const std::string& key, const Value& value);
  void note_result(bool ok, const std::string& error, std::uint64_t last_seq);

  sqlite3* db_;
  sqlite3_stmt* upsert_;
  const std::string path_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable tried_;
  std::vector<Entry> pending_;  // the game thread fills it; entries past pending_count_ are spare
  std::size_t pending_count_ = 0;
  int held_ = 0;  // open write groups; the thread takes no batch while any is open
  std::uint64_t pending_last_seq_ = 0;
  std::uint64_t tried_seq_ = 0;  // every write up to this one has been tried
  bool stop_ = false;
  std::atomic<std::uint64_t> queued_{0};
  std::atomic<std::uint64_t> committed_{0};
  std::atomic<bool> failing_{false};
  std::vector<Report> reports_;  // oldest first

  // The thread's own: the batch being written and the latest value of every key not on disk.
  std::vector<Entry> writing_;
  std::map<std::string, Value, std::less<>> unsaved_;
  std::thread thread_;
};

}  // namespace platform
