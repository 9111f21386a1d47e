// One whole frame of the first level (frame tick plus its physics ticks) with a 30-ant trail
// digging through the soil: the leader is steered round a wide circle over the field, so it cuts
// fresh soil, spawns cubes and loads them onto the trail the whole time.
//
//   bench_frame                      CPU time per frame: median and p99 (Google Benchmark)
//   bench_frame --callgrind FRAMES   runs FRAMES measured frames with callgrind's collection on
//                                    only for them; see bench/frame/callgrind.sh

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/progress_keys.hpp"
#include "platform/input/input.hpp"
#include "support/game_scene.hpp"
#include "support/percentile.hpp"
#include "player/player_controller.hpp"

namespace {

using burrow_bench::percentile;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kTrail = 30;
constexpr int kWarmUpFrames = 240;  // the trail stretches out and the first cubes are carried
constexpr int kMeasuredFrames = 900;

// The level with a long trail, its leader steered round a circle.
class Level {
 public:
  Level() : game_(7, [] { burrow::keys::AntRecruiteCount(0).set(kTrail); }) {
    input_ = game_.scene().system<platform::Input>();
  }

  // One frame; the stick turns slowly so the leader circles through the field.
  void frame() {
    const double t = game_.scene().clock().time;
    const float a = static_cast<float>(t * 0.35);
    input_->script().stick(t, {std::cos(a), std::sin(a)});
    game_.scene().step(kFrame);
  }
  [[nodiscard]] const burrow::PlayerController3D* leader() const {
    return burrow::PlayerController3D::Instance.get();
  }

 private:
  burrow_bench::GameScene game_;
  platform::Input* input_ = nullptr;
};

void BM_Frame(benchmark::State& state) {
  std::vector<double> ms;
  double digging = 0, ants = 0, carried = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Level level;
    for (int f = 0; f < kWarmUpFrames; ++f) level.frame();
    state.ResumeTiming();
    for (int f = 0; f < kMeasuredFrames; ++f) {
      const auto start = std::chrono::steady_clock::now();
      level.frame();
      ms.push_back(std::chrono::duration<double, std::milli>(
                       std::chrono::steady_clock::now() - start)
                       .count());
      if (level.leader() && level.leader()->isDigging) ++digging;
    }
    if (const auto* p = level.leader()) {
      ants = static_cast<double>(p->allAnt.size());
      carried = static_cast<double>(p->BagObjects.size());
    }
  }
  state.counters["frame_median_ms"] = percentile(ms, 0.5);
  state.counters["frame_p99_ms"] = percentile(ms, 0.99);
  state.counters["frame_max_ms"] = percentile(ms, 1.0);
  state.counters["digging_share"] = digging / static_cast<double>(ms.size());
  state.counters["trail_ants"] = ants;
  state.counters["carried_at_end"] = carried;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->Iterations(3);

int run_under_callgrind(int frames) {
  Level level;
  for (int f = 0; f < kWarmUpFrames; ++f) level.frame();
  CALLGRIND_ZERO_STATS;
  CALLGRIND_START_INSTRUMENTATION;
  for (int f = 0; f < frames; ++f) level.frame();
  CALLGRIND_STOP_INSTRUMENTATION;
  CALLGRIND_DUMP_STATS_AT("measured frames");
  std::printf("frames %d\n", frames);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--callgrind") {
    const int frames = std::atoi(argv[2]);
    if (frames <= 0) {
      std::fprintf(stderr, "bench_frame: --callgrind takes a frame count\n");
      return 2;
    }
    return run_under_callgrind(frames);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
