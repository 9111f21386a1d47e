#include "platform/store/store_writer.hpp"

#include <sqlite3.h>

#include <cstring>

#include "platform/store/row_kind.hpp"

namespace platform {
namespace {

std::string describe(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (const int os_error = db ? sqlite3_system_errno(db) : 0; os_error != 0)
    text += std::string(" (") + std::strerror(os_error) + ")";
  return text;
}

}  // namespace

StoreWriter::StoreWriter(sqlite3* db, sqlite3_stmt* upsert, std::string path)
    : db_(db), upsert_(upsert), path_(std::move(path)), thread_([this] { run(); }) {}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(control_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void StoreWriter::enqueue(const std::string& key, const Value& value) {
  // Acquire: the thread emptied this queue before it opened it again.
  const std::uint32_t state = state_.fetch_or(kAppending, std::memory_order_acquire);
  Queue& queue = queues_[state & kOpenQueue];
  if (queue.count == queue.entries.size()) queue.entries.emplace_back();
  Entry& e = queue.entries[queue.count++];
  e.key.assign(key);  // keeps the spare entry's memory
  e.value = value;
  queue.last_seq = queued_.fetch_add(1) + 1;
  state_.fetch_and(~kAppending, std::memory_order_release);
}

void StoreWriter::hold() { state_.fetch_add(kOneHold, std::memory_order_acq_rel); }

void StoreWriter::release() { state_.fetch_sub(kOneHold, std::memory_order_acq_rel); }

void StoreWriter::flush() {
  std::unique_lock lock(control_);
  const std::uint64_t target = queued_.load();
  flush_wanted_ = true;  // no need to wait for the next look
  wake_.notify_one();
  tried_.wait(lock, [&] { return tried_seq_ >= target; });
}

bool StoreWriter::take_report(Report& out) {
  if (!has_reports_.load(std::memory_order_acquire)) return false;
  std::lock_guard lock(reports_mutex_);
  if (reports_.empty()) return false;
  out = std::move(reports_.front());
  reports_.erase(reports_.begin());
  has_reports_.store(!reports_.empty(), std::memory_order_release);
  return true;
}

StoreWriter::Queue* StoreWriter::take_queue(bool stopping) {
  if (queued_.load() == taken_seq_) return nullptr;
  std::uint32_t state = state_.load(std::memory_order_relaxed);
  for (;;) {
    // Half a group on disk would be worse than none of it: wait for its release.
    if (!stopping && state >= kOneHold) return nullptr;
    if (state & kAppending) {  // a write is half-way in; it takes a moment
      std::this_thread::yield();
      state = state_.load(std::memory_order_relaxed);
      continue;
    }
    // Acquire: the game thread's writes into the queue; release: the other queue, emptied.
    if (state_.compare_exchange_weak(state, state ^ kOpenQueue, std::memory_order_acq_rel,
                                     std::memory_order_relaxed)) {
      break;
    }
  }
  Queue& queue = queues_[state & kOpenQueue];
  taken_seq_ = queue.last_seq;
  return &queue;
}

void StoreWriter::run() {
  for (;;) {
    bool stopping = false;
    {
      // Looks for new writes every kPoll; while writes fail, only every kRetry (or when flushed).
      std::unique_lock lock(control_);
      wake_.wait_for(lock, unsaved_.empty() ? kPoll : kRetry,
                     [this] { return stop_ || flush_wanted_; });
      stopping = stop_;
      flush_wanted_ = false;
    }
    Queue* queue = take_queue(stopping);
    if (queue || !unsaved_.empty()) {
      std::string error;
      const int rc = write_batch(queue, error);
      note_result(rc == SQLITE_OK, error, taken_seq_);
      if (queue) queue->count = 0;
    }
    {
      std::lock_guard lock(control_);
      tried_seq_ = taken_seq_;
    }
    tried_.notify_all();
    // The game thread queues nothing once it is stopping the writer, so that take was the last.
    if (stopping) break;
  }
}

int StoreWriter::write_batch(const Queue* queue, std::string& error) {
  const std::size_t count = queue ? queue->count : 0;
  // IMMEDIATE takes the write lock up front (waiting through the busy handler), so a batch
  // never fails half-way for want of it.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it)
    rc = write_row(it->first, it->second);
  for (std::size_t i = 0; rc == SQLITE_OK && i < count; ++i)
    rc = write_row(queue->entries[i].key, queue->entries[i].value);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    unsaved_.clear();
    return rc;
  }
  error = describe(db_, rc);
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // Kept for the next try, newest value of each key last.
  for (std::size_t i = 0; i < count; ++i) {
    const Entry& entry = queue->entries[i];
    auto found = unsaved_.find(entry.key);
    if (found == unsaved_.end()) {
      unsaved_.emplace(entry.key, entry.value);
    } else {
      found->second = entry.value;
    }
  }
  return rc;
}

int StoreWriter::write_row(const std::string& key, const Value& value) {
  // Bound, never spliced into the SQL: keys and texts are whatever the game shows the player.
  sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(upsert_, 2, kInt);
    sqlite3_bind_int(upsert_, 3, *number);
  } else if (const auto* real = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert_, 2, kFloat);
    sqlite3_bind_double(upsert_, 3, static_cast<double>(*real));  // exact both ways
  } else {
    const auto& text = std::get<std::string>(value);
    sqlite3_bind_int(upsert_, 2, kString);
    sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  const int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void StoreWriter::note_result(bool ok, const std::string& error, std::uint64_t last_seq) {
  if (ok) {
    committed_at_.store(std::chrono::steady_clock::now().time_since_epoch().count());
    committed_.store(last_seq);
  }
  if (ok == !failing_.load()) return;  // no change of streak
  failing_.store(!ok);
  std::lock_guard lock(reports_mutex_);
  reports_.push_back(ok ? Report{false, "progress is saved to " + path_ + " again"}
                        : Report{true, "cannot save progress to " + path_ + ": " + error +
                                           "; keeping it in memory and retrying"});
  has_reports_.store(true, std::memory_order_release);
}

}  // namespace platform
