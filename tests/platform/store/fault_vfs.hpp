#pragma once
// A fault-injecting file system for the store's tests: an SQLite VFS over the normal one that,
// while it is installed, can make every write fail as on a full disk, or hold every write until
// released, as a stalled disk does. It becomes SQLite's default, so the store's connections use
// it without knowing.

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace store_test {

class FaultVfs {
 public:
  enum class Mode { Healthy, Full, Stalled };

  FaultVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;  // the real VFS's own functions, which find their data in pAppData
    vfs_.zName = "burrow-fault";
    vfs_.pNext = nullptr;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &open;
    self() = this;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultVfs() {
    set(Mode::Healthy);
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
    self() = nullptr;
  }
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  void set(Mode mode) { mode_.store(mode); }
  // Writes that were refused or held so far.
  [[nodiscard]] int faults() const { return faults_.load(); }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;  // points just past this struct, where the real VFS keeps its file
  };
  static FaultVfs*& self() {
    static FaultVfs* instance = nullptr;
    return instance;
  }
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  // SQLITE_OK to go on; an error code to refuse the write.
  static int gate() {
    FaultVfs* v = self();
    if (!v) return SQLITE_OK;
    Mode mode = v->mode_.load();
    if (mode == Mode::Healthy) return SQLITE_OK;
    ++v->faults_;
    while ((mode = v->mode_.load()) == Mode::Stalled)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return mode == Mode::Full ? SQLITE_FULL : SQLITE_OK;
  }

  static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    FaultVfs& v = *self();
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = v.real_->xOpen(v.real_, name, file->real, flags, out);
    std::lock_guard guard(v.open_mutex_);
    if (file->real->pMethods && file->real->pMethods != v.real_methods_) {
      // The unix VFS uses one table for all its files: this runs once.
      v.real_methods_ = file->real->pMethods;
      v.methods_ = *v.real_methods_;
      v.methods_.xClose = &close;
      v.methods_.xRead = &read;
      v.methods_.xWrite = &write;
      v.methods_.xTruncate = &truncate;
      v.methods_.xSync = &sync;
      v.methods_.xFileSize = &file_size;
      v.methods_.xLock = &lock;
      v.methods_.xUnlock = &unlock;
      v.methods_.xCheckReservedLock = &check_reserved;
      v.methods_.xFileControl = &file_control;
      v.methods_.xSectorSize = &sector_size;
      v.methods_.xDeviceCharacteristics = &device;
      v.methods_.xShmMap = &shm_map;
      v.methods_.xShmLock = &shm_lock;
      v.methods_.xShmBarrier = &shm_barrier;
      v.methods_.xShmUnmap = &shm_unmap;
      v.methods_.xFetch = &fetch;
      v.methods_.xUnfetch = &unfetch;
    }
    f->pMethods = file->real->pMethods ? &v.methods_ : nullptr;
    return rc;
  }

  static const sqlite3_io_methods& m(sqlite3_file* f) { return *real(f)->pMethods; }
  static int close(sqlite3_file* f) { return m(f).xClose(real(f)); }
  static int read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
    return m(f).xRead(real(f), p, n, at);
  }
  static int write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    const int rc = gate();
    return rc != SQLITE_OK ? rc : m(f).xWrite(real(f), p, n, at);
  }
  static int truncate(sqlite3_file* f, sqlite3_int64 size) {
    const int rc = gate();
    return rc != SQLITE_OK ? rc : m(f).xTruncate(real(f), size);
  }
  static int sync(sqlite3_file* f, int flags) {
    const int rc = gate();
    return rc != SQLITE_OK ? SQLITE_IOERR_FSYNC : m(f).xSync(real(f), flags);
  }
  static int file_size(sqlite3_file* f, sqlite3_int64* out) { return m(f).xFileSize(real(f), out); }
  static int lock(sqlite3_file* f, int level) { return m(f).xLock(real(f), level); }
  static int unlock(sqlite3_file* f, int level) { return m(f).xUnlock(real(f), level); }
  static int check_reserved(sqlite3_file* f, int* out) {
    return m(f).xCheckReservedLock(real(f), out);
  }
  static int file_control(sqlite3_file* f, int op, void* arg) {
    return m(f).xFileControl(real(f), op, arg);
  }
  static int sector_size(sqlite3_file* f) { return m(f).xSectorSize(real(f)); }
  static int device(sqlite3_file* f) { return m(f).xDeviceCharacteristics(real(f)); }
  static int shm_map(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return m(f).xShmMap(real(f), region, size, extend, out);
  }
  static int shm_lock(sqlite3_file* f, int offset, int n, int flags) {
    return m(f).xShmLock(real(f), offset, n, flags);
  }
  static void shm_barrier(sqlite3_file* f) { m(f).xShmBarrier(real(f)); }
  static int shm_unmap(sqlite3_file* f, int remove) { return m(f).xShmUnmap(real(f), remove); }
  static int fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return m(f).xFetch(real(f), at, n, out);
  }
  static int unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return m(f).xUnfetch(real(f), at, p);
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  const sqlite3_io_methods* real_methods_ = nullptr;
  sqlite3_io_methods methods_{};
  std::mutex open_mutex_;
  std::atomic<Mode> mode_{Mode::Healthy};
  std::atomic<int> faults_{0};
};

}  // namespace store_test
