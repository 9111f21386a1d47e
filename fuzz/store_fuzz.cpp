// libFuzzer target: whatever bytes are found where the save should be, opening it must either
// work or fail with a message, never crash. The first byte picks whether the rest is split into
// a save file and a log file beside it.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/log.hpp"
#include "platform/store/progress_store.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path& scratch() {
  static const fs::path dir = [] {
    fs::path path = fs::temp_directory_path() / ("burrow-store-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(path);
    platform::set_log_enabled(false);
    return path;
  }();
  return dir;
}

void write_file(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = scratch();
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  const fs::path path = dir / "save.db";
  if (size > 0 && (data[0] & 1) != 0) {
    const std::size_t half = (size - 1) / 2;
    write_file(path, data + 1, half);
    write_file(dir / "save.db-wal", data + 1 + half, size - 1 - half);
  } else {
    write_file(path, size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
  }

  platform::OpenResult opened = platform::ProgressStore::open(path);
  if (!opened.store) {
    if (opened.error.empty()) std::abort();  // a failure must say why
    return 0;
  }
  platform::ProgressStore& store = *opened.store;
  static_cast<void>(store.get_int("colony.food"));
  static_cast<void>(store.get_string("colony.name"));
  store.set_float("queen.health", 0.5f);
  if (store.get_float("queen.health") != 0.5f) std::abort();
  return 0;
}
