#include "platform/store/progress_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <thread>

#include "platform/log/log.hpp"
#include "platform/store/checkpointer.hpp"
#include "platform/store/row_kind.hpp"
#include "platform/store/store_writer.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int kFormatVersion = 1;
// A safety net only: the lock is held briefly by the checkpointer restarting the log, or by
// another process. Short sleeps, because a frame cannot spare SQLite's default of 1 ms and up.
constexpr int kBusyRetries = 2000;
constexpr auto kBusySleep = std::chrono::microseconds(50);

int retry_soon(void*, int attempts) {
  if (attempts >= kBusyRetries) return 0;
  std::this_thread::sleep_for(kBusySleep);
  return 1;
}

// No journal_size_limit: the log would then be truncated inside a save on the game thread.
constexpr const char* kSetup = "PRAGMA synchronous = NORMAL";
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS progress("
    "  key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;";
constexpr const char* kUpsert =
    "INSERT INTO progress(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM progress";
constexpr const char* kNoStore =
    "No progress store: open one with ProgressStore::open and set_current before the game starts";


ProgressStore* g_current = nullptr;

// Reasons and keys go into one-line messages; SQLite's integrity report can span lines.
std::string one_line(std::string_view text, std::size_t limit = 200) {
  std::string line(text.substr(0, limit));
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  if (text.size() > limit) line += "...";
  return line;
}

std::string cannot_open(const fs::path& path, std::string_view reason) {
  return "cannot open save file " + path.string() + ": " + one_line(reason);
}

// SQLite's message, plus the operating system's reason when there is one.
std::string describe(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  int os_error = db ? sqlite3_system_errno(db) : 0;
  if (os_error != 0) text += std::string(" (") + std::strerror(os_error) + ")";
  return text;
}

// Runs SQL that yields one row and returns its first column as text.
int query_text(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    out.clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc;
}

int query_int(sqlite3* db, const char* sql, long long& out) {
  std::string text;
  int rc = query_text(db, sql, text);
  if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
  return rc;
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Renames FROM to TO unless TO exists; returns 0 or an errno value.
int move_no_replace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int err = errno;
  if (err != EINVAL && err != ENOSYS) return err;
  // The file system lacks the flag: the name was free a moment ago, which has to do.
  if (exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Moves a damaged save and its log files to "<name>.damaged-<date>-<time>[-n]", never over an
// existing file.
bool keep_aside(const fs::path& path, std::string& kept_as, std::string& error) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string from = path.string();
  const std::string base = from + ".damaged-" + stamp;
  for (int n = 1; n < 1000; ++n) {
    std::string to = n == 1 ? base : base + "-" + std::to_string(n);
    if (exists(to) || exists(to + "-wal") || exists(to + "-shm")) continue;
    int err = move_no_replace(from, to);
    if (err == EEXIST) continue;
    if (err != 0) {
      error = std::strerror(err);
      return false;
    }
    // The log belongs to the damaged file; left behind it would be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
      if (!exists(from + suffix)) continue;
      err = move_no_replace(from + suffix, to + suffix);
      if (err != 0) {
        error = "moved it to " + to + " but not its " + suffix + " file: " + std::strerror(err);
        return false;
      }
    }
    kept_as = to;
    return true;
  }
  error = "no free name next to it";
  return false;
}

int on_commit(void* checkpointer, sqlite3*, const char*, int wal_frames) {
  static_cast<Checkpointer*>(checkpointer)->note_commit(wal_frames);
  return SQLITE_OK;
}

}  // namespace

struct ProgressStore::Check {
  enum Outcome { Ready, Damaged, Failed } outcome = Ready;
  std::string reason;

  static Check failed(std::string why) { return {Failed, std::move(why)}; }
  static Check damaged(std::string why) { return {Damaged, std::move(why)}; }
  // Only a file SQLite cannot read as a database counts as damage; any other error (locked,
  // I/O, permissions) may pass, and must not cost the player the file.
  static Check from(sqlite3* db, int rc) {
    int primary = rc & 0xff;
    bool damage = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {damage ? Damaged : Failed, describe(db, rc)};
  }
};

OpenResult ProgressStore::open(const fs::path& path) { return open_file(path, true); }

OpenResult ProgressStore::open_file(const fs::path& path, bool keep_damaged_aside) {
  OpenResult result;
  // A save cut to nothing (a full disk, a copy that failed) is not a new player: say so.
  struct stat before {};
  const bool was_empty = ::stat(path.c_str(), &before) == 0 && S_ISREG(before.st_mode) &&
                         before.st_size == 0;
  // Creating the file ourselves gives a precise reason (missing folder, no permission, a
  // folder) where SQLite would only say "unable to open database file".
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    result.error = cannot_open(path, std::strerror(errno));
    return result;
  }
  struct stat info {};
  bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  if (!regular) {
    result.error = cannot_open(path, "not a regular file");
    return result;
  }

  std::unique_ptr<ProgressStore> store(new ProgressStore());
  store->path_ = path;
  Check check = store->connect();
  if (check.outcome == Check::Ready) {
    // Its log may still have held the progress; only an empty store is worth the notice.
    if (was_empty && keep_damaged_aside && store->size() == 0)
      result.notice = "save file " + path.string() + " is empty (0 bytes); started a new save";
    result.store = std::move(store);
    return result;
  }
  store.reset();  // closes the file untouched
  if (check.outcome == Check::Failed || !keep_damaged_aside) {
    result.error = cannot_open(path, check.reason);
    return result;
  }
  std::string kept_as;
  std::string move_error;
  if (!keep_aside(path, kept_as, move_error)) {
    result.error = cannot_open(path, check.reason + "; could not move it aside: " + move_error);
    return result;
  }
  result = open_file(path, false);
  result.notice = "save file " + path.string() + " could not be read (" + one_line(check.reason) +
                  "); kept it as " + kept_as + " and started a new save";
  return result;
}

std::unique_ptr<ProgressStore> ProgressStore::open_in_memory() {
  return std::unique_ptr<ProgressStore>(new ProgressStore());
}

ProgressStore::Check ProgressStore::connect() {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) return Check::from(db_, rc);
  // Until the file has proven to be a save, closing must not checkpoint into it: a damaged file
  // is kept exactly as it was found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_handler(db_, retry_soon, nullptr);

  // Everything is read and checked before anything is written, so that a file that is not a save
  // stays exactly as it was.
  std::string verdict;
  if ((rc = query_text(db_, "PRAGMA quick_check", verdict)) != SQLITE_OK) {
    return Check::from(db_, rc);
  }
  if (verdict != "ok") return Check::damaged("integrity check failed: " + verdict);
  long long version = 0;
  long long objects = 0;
  long long tables = 0;
  if ((rc = query_int(db_, "PRAGMA user_version", version)) != SQLITE_OK ||
      (rc = query_int(db_, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK ||
      (rc = query_int(db_,
                      "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND "
                      "name = 'progress'",
                      tables)) != SQLITE_OK) {
    return Check::from(db_, rc);
  }
  if (version > kFormatVersion) {
    return Check::failed("it was saved by a newer version of the game (format " +
                         std::to_string(version) + ")");
  }
  if (tables == 0 && objects > 0) return Check::damaged("it holds other data, no progress table");

  if (tables > 0) {
    if (Check ours = prepare_upsert(); ours.outcome != Check::Ready) return ours;
    if (Check loaded = load(); loaded.outcome != Check::Ready) return loaded;
  }

  // From here on the file is a save, or empty.
  std::string mode;
  if ((rc = query_text(db_, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK) {
    return Check::from(db_, rc);
  }
  if (mode != "wal") return Check::failed("write-ahead logging is not available (" + mode + ")");
  if ((rc = sqlite3_exec(db_, kSetup, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return Check::from(db_, rc);
  }
  if (tables == 0) {
    const std::string create = std::string("BEGIN;") + kCreate + "PRAGMA user_version = " +
                               std::to_string(kFormatVersion) + "; COMMIT;";
    if ((rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
      return Check::from(db_, rc);
    }
    if (Check ours = prepare_upsert(); ours.outcome != Check::Ready) return ours;
  }

  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // Checkpoints fsync and must not run on the game thread: the writer never checkpoints, the
  // background thread does. (Our WAL hook would replace SQLite's automatic one anyway.)
  sqlite3_wal_autocheckpoint(db_, 0);
  std::string checkpointer_error;
  checkpointer_ = Checkpointer::start(path_.string(), checkpointer_error);
  if (checkpointer_) {
    sqlite3_wal_hook(db_, on_commit, checkpointer_.get());
  } else {
    log_warning("save file " + path_.string() + ": no background checkpoints (" +
                checkpointer_error + "); the game may stutter when it saves");
    sqlite3_wal_autocheckpoint(db_, 1000);  // stutter rather than grow the log forever
  }
  // From here on only the writer's thread uses the connection.
  writer_ = std::make_unique<StoreWriter>(db_, upsert_, path_.string());
  return {};
}

ProgressStore::Check ProgressStore::prepare_upsert() {
  int rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  // A plain error here means the table lacks our columns or its unique key.
  if (rc == SQLITE_ERROR) {
    return Check::damaged("its progress table has another layout: " + describe(db_, rc));
  }
  return rc == SQLITE_OK ? Check{} : Check::from(db_, rc);
}

ProgressStore::Check ProgressStore::load() {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
  if (rc == SQLITE_ERROR) {
    return Check::damaged("its progress table has another layout: " + describe(db_, rc));
  }
  if (rc != SQLITE_OK) return Check::from(db_, rc);
  std::size_t skipped = 0;
  std::string first_skipped;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const char* key_text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string key(key_text ? key_text : "",
                    static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    const int kind_type = sqlite3_column_type(select, 1);
    const int type = sqlite3_column_type(select, 2);
    const long long kind = kind_type == SQLITE_INTEGER ? sqlite3_column_int64(select, 1) : 0;
    bool ok = key_text != nullptr;
    Value value;
    if (ok && kind == kInt && type == SQLITE_INTEGER) {
      long long number = sqlite3_column_int64(select, 2);
      ok = number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
      value = static_cast<std::int32_t>(number);
    } else if (ok && kind == kFloat && type == SQLITE_FLOAT) {
      value = static_cast<float>(sqlite3_column_double(select, 2));
    } else if (ok && kind == kFloat && type == SQLITE_NULL) {
      value = std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
    } else if (ok && kind == kString && type == SQLITE_TEXT) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      value = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
    } else {
      ok = false;
    }
    if (!ok) {
      if (skipped++ == 0) first_skipped = key;
      continue;  // left on disk: a later version of the game may know what it is
    }
    values_.insert_or_assign(std::move(key), std::move(value));
  }
  Check check = rc == SQLITE_DONE ? Check{} : Check::from(db_, rc);
  sqlite3_finalize(select);
  if (check.outcome == Check::Ready && skipped > 0) {
    log_warning("save file " + path_.string() + ": skipped " + std::to_string(skipped) +
                " unreadable entries (the first is \"" + one_line(first_skipped, 60) + "\")");
  }
  return check;
}

ProgressStore::~ProgressStore() {
  if (g_current == this) g_current = nullptr;
  if (writer_) {
    writer_->flush();  // the last try for what is still queued
    log_writer_reports();
    writer_.reset();
  }
  if (db_) sqlite3_wal_hook(db_, nullptr, nullptr);
  checkpointer_.reset();  // its last checkpoint leaves the log empty
  sqlite3_finalize(upsert_);
  sqlite3_close_v2(db_);
}

const ProgressStore::Value* ProgressStore::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::int32_t ProgressStore::get_int(std::string_view key, std::int32_t fallback) const {
  const auto* value = std::get_if<std::int32_t>(find(key));
  return value ? *value : fallback;
}

float ProgressStore::get_float(std::string_view key, float fallback) const {
  const auto* value = std::get_if<float>(find(key));
  return value ? *value : fallback;
}

std::string ProgressStore::get_string(std::string_view key, std::string_view fallback) const {
  const auto* value = std::get_if<std::string>(find(key));
  return value ? *value : std::string(fallback);
}

bool ProgressStore::has_key(std::string_view key) const { return find(key) != nullptr; }

ProgressStore::Map::iterator ProgressStore::slot(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
  return it;
}

void ProgressStore::set_int(std::string_view key, std::int32_t value) {
  auto it = slot(key);
  it->second = value;
  save(it->first, it->second);
}

void ProgressStore::set_float(std::string_view key, float value) {
  auto it = slot(key);
  it->second = value;
  save(it->first, it->second);
}

void ProgressStore::set_string(std::string_view key, std::string_view value) {
  auto it = slot(key);
  if (auto* text = std::get_if<std::string>(&it->second)) {
    text->assign(value);  // reuses the old string's memory
  } else {
    it->second.emplace<std::string>(value);
  }
  save(it->first, it->second);
}

void ProgressStore::save(const std::string& key, const Value& value) {
  if (!writer_) return;
  if (checkpointer_) {
    if (int failure = checkpointer_->take_failure(); failure != 0) {
      log_warning("save file " + path_.string() + ": background checkpoint failed (" +
                  sqlite3_errstr(failure) + ")");
    }
  }
  log_writer_reports();
  writer_->enqueue(key, value);
}

// The writer's thread never logs: what it found is logged here, once per change.
void ProgressStore::log_writer_reports() {
  StoreWriter::Report report;
  while (writer_ && writer_->take_report(report)) {
    if (report.error) {
      log_error(report.text);
    } else {
      log_info(report.text);
    }
  }
}

bool ProgressStore::save_failing() const { return writer_ && writer_->failing(); }

ProgressStore::WriteGroup::WriteGroup(ProgressStore& store) : writer_(store.writer_.get()) {
  if (writer_) writer_->hold();
}

ProgressStore::WriteGroup::~WriteGroup() {
  if (writer_) writer_->release();
}

void ProgressStore::flush() {
  if (!writer_) return;
  writer_->flush();
  log_writer_reports();
}

std::uint64_t ProgressStore::writes_made() const { return writer_ ? writer_->queued() : 0; }

std::uint64_t ProgressStore::writes_committed() const {
  return writer_ ? writer_->committed() : 0;
}

std::chrono::steady_clock::time_point ProgressStore::last_commit_time() const {
  return writer_ ? writer_->last_commit_time() : std::chrono::steady_clock::time_point{};
}

std::uint64_t ProgressStore::checkpoint_count() const {
  return checkpointer_ ? checkpointer_->completed() : 0;
}

void ProgressStore::set_current(ProgressStore* store) { g_current = store; }

bool ProgressStore::has_current() { return g_current != nullptr; }

ProgressStore& ProgressStore::current() {
  assert(g_current && "No progress store: open one with ProgressStore::open and set_current "
                      "before the game starts");
  if (!g_current) {  // release builds stop just as loudly
    log_error(kNoStore);
    std::abort();
  }
  return *g_current;
}

}  // namespace platform
