#pragma once
// The player's progress: a persistent map from text keys to an int, a float or a string.
// Reads come from memory. Writes go to memory at once and to the save file on a writer thread,
// committed in order within milliseconds, so no frame waits on the disk; a kill loses at most the
// writes of the last few milliseconds that were not committed yet. The disk flushes (WAL
// checkpoints) happen on a background thread of their own.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class ProgressStore;
class Checkpointer;
class StoreWriter;

struct OpenResult {
  std::unique_ptr<ProgressStore> store;  // null when the save file cannot be used at all
  std::string error;                     // why `store` is null: one line naming the file
  std::string notice;                    // set when a damaged file was kept aside; show it
};

class ProgressStore {
 public:
  // Opens or creates the save file at PATH (its folder must exist). A file that is not a usable
  // save is renamed to "<name>.damaged-<date>-<time>" and a fresh save takes its place.
  [[nodiscard]] static OpenResult open(const std::filesystem::path& path);

  // A store that lives in memory only, for tests of code that reads progress.
  [[nodiscard]] static std::unique_ptr<ProgressStore> open_in_memory();

  ~ProgressStore();
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  // The stored value, or FALLBACK when KEY was never written or holds another kind of value.
  // Reading never creates a key.
  [[nodiscard]] std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const;
  [[nodiscard]] float get_float(std::string_view key, float fallback = 0.0f) const;
  [[nodiscard]] std::string get_string(std::string_view key, std::string_view fallback = "") const;
  [[nodiscard]] bool has_key(std::string_view key) const;
  [[nodiscard]] std::size_t size() const { return values_.size(); }

  // Replaces whatever KEY held, and queues the write for the save file. When the disk refuses
  // it, the value is kept in memory and the writer thread tries again.
  void set_int(std::string_view key, std::int32_t value);
  void set_float(std::string_view key, float value);
  void set_string(std::string_view key, std::string_view value);

  // True while writes are failing (for a "progress not saved" hint).
  [[nodiscard]] bool save_failing() const;
  // Waits until every write made so far has been tried on the disk (at exit, and in tests).
  void flush();

  // Writes made while a group is alive reach the save file together or not at all (a payment's
  // coins and the price they paid off). Keep a group to one frame's work.
  class WriteGroup {
   public:
    explicit WriteGroup(ProgressStore& store);
    ~WriteGroup();
    WriteGroup(const WriteGroup&) = delete;
    WriteGroup& operator=(const WriteGroup&) = delete;

   private:
    StoreWriter* writer_;
  };
  // Writes made so far, and how many of them (the first ones, in order) are committed to disk.
  [[nodiscard]] std::uint64_t writes_made() const;
  [[nodiscard]] std::uint64_t writes_committed() const;
  // When the latest commit finished (the clock's zero before the first).
  [[nodiscard]] std::chrono::steady_clock::time_point last_commit_time() const;
  // Checkpoints the background thread has completed (for tests and tools).
  [[nodiscard]] std::uint64_t checkpoint_count() const;
  // Empty for an in-memory store.
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  // The store the game's code reads its progress through.
  static void set_current(ProgressStore* store);
  [[nodiscard]] static ProgressStore& current();
  [[nodiscard]] static bool has_current();

  using Value = std::variant<std::int32_t, float, std::string>;

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  ProgressStore() = default;
  static OpenResult open_file(const std::filesystem::path& path, bool keep_damaged_aside);

  struct Check;
  Check connect();
  Check prepare_upsert();
  Check load();
  [[nodiscard]] const Value* find(std::string_view key) const;
  Map::iterator slot(std::string_view key);
  void save(const std::string& key, const Value& value);
  void log_writer_reports();

  Map values_;
  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::unique_ptr<Checkpointer> checkpointer_;
  std::unique_ptr<StoreWriter> writer_;  // null for an in-memory store
};

}  // namespace platform
