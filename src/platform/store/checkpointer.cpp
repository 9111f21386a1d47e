#include "platform/store/checkpointer.hpp"

#include <sqlite3.h>

namespace platform {

std::unique_ptr<Checkpointer> Checkpointer::start(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  // A connection only learns that the file is in WAL mode by reading it; until then a
  // checkpoint call silently does nothing. The version read here is rewritten by restart_log().
  sqlite3_stmt* version = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(version) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(db);
  const int user_version = rc == SQLITE_OK ? sqlite3_column_int(version, 0) : 0;
  sqlite3_finalize(version);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<Checkpointer>(new Checkpointer(db, user_version));
}

Checkpointer::Checkpointer(sqlite3* db, int user_version)
    : db_(db),
      restart_sql_("PRAGMA user_version = " + std::to_string(user_version)),
      thread_([this] { run(); }) {}

Checkpointer::~Checkpointer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close(db_);
}

void Checkpointer::wake() {
  // Taking the lock once orders the flag change before the waiter's predicate check, so the
  // wake-up cannot fall between its check and its wait. The waiter never holds it for long.
  { std::lock_guard lock(mutex_); }
  wake_.notify_one();
}

std::int64_t Checkpointer::now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Checkpointer::note_commit(int wal_frames) {
  last_commit_ns_.store(now_ns(), std::memory_order_relaxed);
  bool wake_up = !dirty_.exchange(true);
  if (wal_frames >= kUrgentFrames && !urgent_.exchange(true)) wake_up = true;
  if (wake_up) wake();
}

void Checkpointer::restart_log() {
  // The first commit into an emptied log fsyncs the log's new header. This commit of an
  // unchanged value takes that fsync here, so the game's next save just appends. It holds the
  // write lock meanwhile, so not in the middle of a burst of saves, which it would hold up; and
  // no busy handler: if the game is saving right now, its save restarts the log instead.
  const auto quiet =
      std::chrono::nanoseconds(now_ns() - last_commit_ns_.load(std::memory_order_relaxed));
  if (quiet < kQuietBeforeRestart) return;
  sqlite3_exec(db_, restart_sql_.c_str(), nullptr, nullptr, nullptr);
}

void Checkpointer::checkpoint(int mode) {
  int log_frames = 0;
  int copied_frames = 0;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, &log_frames, &copied_frames);
  // BUSY means another checkpoint (the writer closing) is running; the next tick retries.
  if (rc == SQLITE_OK) {
    completed_.fetch_add(1);
    failing_ = false;
    if (mode == SQLITE_CHECKPOINT_PASSIVE && log_frames > 0 && copied_frames == log_frames) {
      restart_log();
    }
  } else if (rc != SQLITE_BUSY && !failing_) {
    failing_ = true;
    failure_.store(rc);
  }
}

void Checkpointer::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || dirty_.load(); });
    if (stop_) break;
    // Let a second of writes gather into one checkpoint, unless the log is already long.
    wake_.wait_for(lock, kInterval, [this] { return stop_ || urgent_.load(); });
    if (stop_) break;
    dirty_.store(false);
    urgent_.store(false);
    lock.unlock();
    checkpoint(SQLITE_CHECKPOINT_PASSIVE);  // passive: never takes the writer's lock
    lock.lock();
  }
  lock.unlock();
  // Nobody writes any more: empty the log so the file on disk is complete by itself.
  checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
}

}  // namespace platform
