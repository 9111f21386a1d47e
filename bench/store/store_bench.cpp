// What a save costs the frame that makes it. Payments save up to 40 times a second, so the slowest
// writes matter more than the average one: every write is timed on its own and the percentiles
// are reported (as counters, and in a table at the end). The save file lives on the real disk,
// in the system's temp folder.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/progress_store.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("burrow-store-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] fs::path file(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

struct Row {
  std::string name;
  std::size_t count;
  double p50, p99, p999, max;
  std::uint64_t checkpoints;
};
std::vector<Row> g_rows;

// Nearest-rank percentile of sorted SAMPLES.
double percentile(const std::vector<double>& samples, double p) {
  auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(samples.size())));
  return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

void report(benchmark::State& state, const char* name, std::vector<double>& samples,
            std::uint64_t checkpoints) {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  Row row{name,
          samples.size(),
          percentile(samples, 0.50),
          percentile(samples, 0.99),
          percentile(samples, 0.999),
          samples.back(),
          checkpoints};
  state.counters["p50_us"] = row.p50;
  state.counters["p99_us"] = row.p99;
  state.counters["p99.9_us"] = row.p999;
  state.counters["max_us"] = row.max;
  state.counters["checkpoints"] = static_cast<double>(checkpoints);
  g_rows.push_back(row);
}

// Writes float values through the store on disk, each write timed by itself. KEYS distinct keys
// are overwritten in turn; GAP_US > 0 spaces the writes out the way a game does, so the
// background checkpoints interleave with them as they would in play.
// A fresh save in DIR, or null with the benchmark skipped.
std::unique_ptr<platform::ProgressStore> open_or_skip(benchmark::State& state, const TempDir& dir) {
  platform::OpenResult opened = platform::ProgressStore::open(dir.file("bench.db"));
  if (!opened.store) state.SkipWithError(opened.error.c_str());
  return std::move(opened.store);
}

void float_writes(benchmark::State& state, const char* name, int keys, int gap_us) {
  TempDir dir;
  auto opened = open_or_skip(state, dir);
  if (!opened) return;
  platform::ProgressStore& store = *opened;
  std::vector<std::string> names;
  for (int i = 0; i < keys; ++i) names.push_back("colony.payment." + std::to_string(i));
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(state.max_iterations));
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& key = names[i % names.size()];
    const float value = static_cast<float>(i) * 0.25f;
    const auto start = Clock::now();
    store.set_float(key, value);
    const auto end = Clock::now();
    samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    ++i;
    if (gap_us > 0) {
      state.PauseTiming();
      std::this_thread::sleep_for(std::chrono::microseconds(gap_us));
      state.ResumeTiming();
    }
  }
  if (store.save_failing()) state.SkipWithError("saves failed during the run");
  report(state, name, samples, store.checkpoint_count());
}

// Back to back, overwriting 64 keys: the worst a burst of payments can do.
void BM_SetFloat_Burst(benchmark::State& state) { float_writes(state, "SetFloat_Burst", 64, 0); }
BENCHMARK(BM_SetFloat_Burst)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// Every write adds a key, so the table grows through the run.
void BM_SetFloat_NewKeys(benchmark::State& state) {
  float_writes(state, "SetFloat_NewKeys", 20000, 0);
}
BENCHMARK(BM_SetFloat_NewKeys)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// 1 ms apart: the run spans several checkpoint cycles, like a long session of payments.
void BM_SetFloat_Paced(benchmark::State& state) { float_writes(state, "SetFloat_Paced", 64, 1000); }
BENCHMARK(BM_SetFloat_Paced)
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// From a write on the game thread to its commit on the writer thread, writes 1 ms apart: the
// samples are how long each write stayed uncommitted (what a kill at the worst moment loses).
// The commit's time is the writer's own clock reading, so a busy machine that is slow to give
// this loop back its core does not count against the writer.
void BM_Commit_Paced(benchmark::State& state) {
  TempDir dir;
  auto opened = open_or_skip(state, dir);
  if (!opened) return;
  platform::ProgressStore& store = *opened;
  std::vector<double> samples;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    store.set_float("colony.payment." + std::to_string(i % 64), static_cast<float>(i) * 0.25f);
    while (store.writes_committed() < store.writes_made()) std::this_thread::yield();
    samples.push_back(
        std::chrono::duration<double, std::micro>(store.last_commit_time() - start).count());
    ++i;
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::microseconds(1000));
    state.ResumeTiming();
  }
  if (store.save_failing()) state.SkipWithError("saves failed during the run");
  report(state, "Commit_Paced", samples, store.checkpoint_count());
}
BENCHMARK(BM_Commit_Paced)->Iterations(5000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GetFloat(benchmark::State& state) {
  auto store = platform::ProgressStore::open_in_memory();
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) {
    names.push_back("colony.payment." + std::to_string(i));
    store->set_float(names.back(), static_cast<float>(i));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->get_float(names[i++ % names.size()]));
  }
}
BENCHMARK(BM_GetFloat)->Unit(benchmark::kNanosecond);

// Reads do not touch SQLite, so a store opened from disk reads as fast as one in memory; this
// measures it anyway, on a file store.
void BM_GetFloat_FileStore(benchmark::State& state) {
  TempDir dir;
  platform::OpenResult opened = platform::ProgressStore::open(dir.file("bench.db"));
  if (!opened.store) {
    state.SkipWithError(opened.error.c_str());
    return;
  }
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) {
    names.push_back("colony.payment." + std::to_string(i));
    opened.store->set_float(names.back(), static_cast<float>(i));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(opened.store->get_float(names[i++ % names.size()]));
  }
}
BENCHMARK(BM_GetFloat_FileStore)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  if (!g_rows.empty()) {
    std::printf("\nper-write latency on the game thread, and write-to-commit for Commit_Paced\n"
                "(microseconds; a frame is 16667)\n");
    std::printf("%-28s %7s %9s %9s %9s %9s %6s\n", "benchmark", "writes", "median", "p99",
                "p99.9", "max", "ckpts");
    for (const Row& row : g_rows) {
      std::printf("%-28s %7zu %9.1f %9.1f %9.1f %9.1f %6llu\n", row.name.c_str(), row.count,
                  row.p50, row.p99, row.p999, row.max,
                  static_cast<unsigned long long>(row.checkpoints));
    }
  }
  benchmark::Shutdown();
  return 0;
}
