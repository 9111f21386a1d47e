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
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void StoreWriter::enqueue(const std::string& key, const Value& value) {
  {
    std::lock_guard lock(mutex_);
    if (pending_count_ == pending_.size()) pending_.emplace_back();
    Entry& e = pending_[pending_count_++];
    e.key.assign(key);  // keeps the spare entry's memory
    e.value = value;
    pending_last_seq_ = queued_.fetch_add(1) + 1;
  }
}

void StoreWriter::hold() {
  std::lock_guard lock(mutex_);
  ++held_;
}

void StoreWriter::release() {
  {
    std::lock_guard lock(mutex_);
    --held_;
  }
  wake_.notify_one();
}

void StoreWriter::flush() {
  wake_.notify_one();  // no need to wait for the next look
  std::unique_lock lock(mutex_);
  const std::uint64_t target = queued_.load();
  tried_.wait(lock, [&] { return tried_seq_ >= target; });
}

bool StoreWriter::take_report(Report& out) {
  std::lock_guard lock(mutex_);
  if (reports_.empty()) return false;
  out = std::move(reports_.front());
  reports_.erase(reports_.begin());
  return true;
}

void StoreWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Looks for new writes every kPoll; while writes fail, only every kRetry (or when flushed).
    if (unsaved_.empty()) {
      wake_.wait_for(lock, kPoll, [this] { return stop_ || (pending_count_ > 0 && held_ == 0); });
    } else {
      wake_.wait_for(lock, kRetry, [this] { return stop_; });
    }
    if (!stop_ && pending_count_ == 0 && unsaved_.empty()) continue;
    // Half a group on disk would be worse than none of it: wait for its release.
    if (!stop_ && held_ > 0) continue;
    const bool stopping = stop_;
    std::swap(pending_, writing_);
    const std::size_t count = pending_count_;
    const std::uint64_t last_seq = pending_last_seq_;
    pending_count_ = 0;
    lock.unlock();

    if (count > 0 || !unsaved_.empty()) {
      std::string error;
      const int rc = write_batch(writing_, count, error);
      note_result(rc == SQLITE_OK, error, last_seq);
    }

    lock.lock();
    tried_seq_ = last_seq;
    tried_.notify_all();
    if (stopping && pending_count_ == 0) break;
  }
}

int StoreWriter::write_batch(const std::vector<Entry>& batch, std::size_t count,
                             std::string& error) {
  // IMMEDIATE takes the write lock up front (waiting through the busy handler), so a batch
  // never fails half-way for want of it.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it)
    rc = write_row(it->first, it->second);
  for (std::size_t i = 0; rc == SQLITE_OK && i < count; ++i)
    rc = write_row(batch[i].key, batch[i].value);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    unsaved_.clear();
    return rc;
  }
  error = describe(db_, rc);
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // Kept for the next try, newest value of each key last.
  for (std::size_t i = 0; i < count; ++i) {
    auto found = unsaved_.find(batch[i].key);
    if (found == unsaved_.end()) {
      unsaved_.emplace(batch[i].key, batch[i].value);
    } else {
      found->second = batch[i].value;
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
  if (ok) committed_.store(last_seq);
  if (ok == !failing_.load()) return;  // no change of streak
  failing_.store(!ok);
  std::lock_guard lock(mutex_);
  reports_.push_back(ok ? Report{false, "progress is saved to " + path_ + " again"}
                        : Report{true, "cannot save progress to " + path_ + ": " + error +
                                           "; keeping it in memory and retrying"});
}

}  // namespace platform
