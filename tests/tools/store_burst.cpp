// store_burst PATH [COUNT]: opens the save at PATH and writes COUNT entries as fast as it can,
// alternating k<i> = i (int) and f<i> = i * 0.5 (float). After each write it prints "made <i>",
// and "wrote <j>" for every write j the store has committed to disk since the last line, and
// flushes, so whoever reads the lines knows which writes were made and which are committed. The
// kill test stops it with SIGKILL halfway.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store/progress_store.hpp"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: store_burst PATH [COUNT]\n");
    return 2;
  }
  const long count = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 100000;
  platform::OpenResult opened = platform::ProgressStore::open(argv[1]);
  if (!opened.notice.empty()) std::fprintf(stderr, "%s\n", opened.notice.c_str());
  if (!opened.store) {
    std::fprintf(stderr, "%s\n", opened.error.c_str());
    return 1;
  }
  platform::ProgressStore& store = *opened.store;
  std::string key;
  long reported = 0;
  for (long i = 0; i < count; ++i) {
    key = (i % 2 == 0 ? "k" : "f") + std::to_string(i);
    if (i % 2 == 0) {
      store.set_int(key, static_cast<std::int32_t>(i));
    } else {
      store.set_float(key, static_cast<float>(i) * 0.5f);
    }
    std::printf("made %ld\n", i);
    for (const auto committed = static_cast<long>(store.writes_committed()); reported < committed;
         ++reported)
      std::printf("wrote %ld\n", reported);
    std::fflush(stdout);
  }
  store.flush();
  return store.save_failing() ? 1 : 0;
}
