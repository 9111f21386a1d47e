// The headless run a balance designer or a soak test makes: the default level played by the
// built-in player (`burrow --headless --autoplay`) for 600 game seconds, frames of exactly 1/60 s,
// the progress store in memory so the disk plays no part.
//
//   game_s_per_wall_s   how many game seconds one wall second plays (1000 is an hour in 3.6 s)
//   frame_us            wall time per frame, its physics ticks included (mean over the run)
//   <phase>_us          the share of frame_us spent in each frame phase (platform::FramePhase);
//                       physics_step is the physics library's own step, physics our work around it
//   allocs_per_frame    heap allocations per steady frame (after the first 10 s), split into
//   ..._dig / _walk     frames where the leader digs and frames where it does not, and into
//   soil_cut_allocs     those made inside the soil's polygon cuts and all the others
//   clipper_allocs_dig  of the cut's, those Clipper itself made (its cut arena ran short)
//   allocs_per_load     the frame that places a new level and the 2 s after it (its cabins'
//                       first drops and nav rescans), per level load; not steady frames
//   level_loads         levels placed in one run after the warm-up

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "alloc_count.hpp"
#include "levels/level_manager.hpp"
#include "platform/app/headless_loop.hpp"
#include "platform/scene/frame_profile.hpp"
#include "player/autopilot.hpp"
#include "player/player_controller.hpp"
#include "soil/cut_arena.hpp"
#include "support/game_scene.hpp"

namespace {

using burrow_bench::AllocCounts;
using platform::FramePhase;

constexpr double kSeconds = 600;
constexpr double kWarmUpSeconds = 10;  // the first sale and the trail's growth are behind
constexpr double kSettleSeconds = 2;   // after a level is placed: its cabins' first drops

class AutoplayRun {
 public:
  AutoplayRun() : game_(11) {
    platform::Object& pilot = game_.scene().create_object("Autopilot");
    pilot.survives_loads = true;
    pilot.add_component<burrow::Autopilot>();
  }

  void frame() { game_.scene().step(platform::kHeadlessFrameTime); }
  // A new level manager comes with every level placed.
  [[nodiscard]] const void* level() const { return burrow::LevelManager::Instance.get(); }
  [[nodiscard]] bool digging() const {
    const auto* leader = burrow::PlayerController3D::Instance.get();
    return leader && leader->isDigging;
  }

 private:
  burrow_bench::GameScene game_;
};

void BM_Autoplay(benchmark::State& state) {
  const auto frames = static_cast<std::int64_t>(kSeconds / platform::kHeadlessFrameTime + 0.5);
  const auto warm_up =
      static_cast<std::int64_t>(kWarmUpSeconds / platform::kHeadlessFrameTime + 0.5);
  const bool profiled = state.range(0) != 0;
  double wall_s = 0;
  platform::FrameProfile profile;
  const auto settle =
      static_cast<std::int64_t>(kSettleSeconds / platform::kHeadlessFrameTime + 0.5);
  AllocCounts dig, walk, load;
  std::int64_t dig_frames = 0, walk_frames = 0, loads = 0, runs = 0;
  std::size_t clipper_heap = 0;  // blocks Clipper got from the heap, not the cut arena
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<AutoplayRun>();
    if (profiled) platform::set_frame_profile(&profile);
    state.ResumeTiming();
    std::int64_t settled_at = -1;  // the last frame still settling after a level load
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t f = 0; f < frames; ++f) {
      if (!profiled || f < warm_up) {
        run->frame();
        continue;
      }
      if (f == warm_up) clipper_heap -= burrow::CutArena::heap_takes();
      const bool digging = run->digging();
      const void* level = run->level();
      const AllocCounts before = burrow_bench::alloc_counts();
      run->frame();
      const AllocCounts made = burrow_bench::alloc_counts() - before;
      if (run->level() != level) {
        ++loads;
        settled_at = f + settle;
      }
      AllocCounts& sum = f <= settled_at ? load : digging ? dig : walk;
      if (f > settled_at) ++(digging ? dig_frames : walk_frames);
      for (std::size_t i = 0; i < made.count.size(); ++i) {
        sum.count[i] += made.count[i];
        sum.bytes[i] += made.bytes[i];
      }
    }
    wall_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (profiled) clipper_heap += burrow::CutArena::heap_takes();
    state.PauseTiming();
    platform::set_frame_profile(nullptr);
    run.reset();
    ++runs;
    state.ResumeTiming();
  }
  const double all_frames = static_cast<double>(frames * runs);
  state.counters["game_s_per_wall_s"] = kSeconds * static_cast<double>(runs) / wall_s;
  state.counters["frame_us"] = wall_s * 1e6 / all_frames;
  if (!profiled) return;
  const double profiled_ns = static_cast<double>(profile.total_ns());
  for (std::size_t i = 0; i < profile.ns.size(); ++i) {
    const auto phase = static_cast<FramePhase>(i);
    // Shares of the whole run's wall time, so the phases add up to frame_us.
    state.counters[std::string(platform::phase_name(phase)) + "_us"] =
        static_cast<double>(profile.ns[i]) / profiled_ns * wall_s * 1e6 / all_frames;
  }
  const auto cut = static_cast<std::size_t>(FramePhase::SoilCut);
  const auto per = [](std::uint64_t n, std::int64_t f) {
    return f > 0 ? static_cast<double>(n) / static_cast<double>(f) : 0.0;
  };
  state.counters["allocs_per_frame_dig"] = per(dig.total_count(), dig_frames);
  state.counters["allocs_per_frame_walk"] = per(walk.total_count(), walk_frames);
  state.counters["soil_cut_allocs_dig"] = per(dig.count[cut], dig_frames);
  state.counters["clipper_allocs_dig"] = per(clipper_heap, dig_frames);
  state.counters["other_allocs_dig"] = per(dig.total_count() - dig.count[cut], dig_frames);
  state.counters["other_allocs_walk"] = per(walk.total_count() - walk.count[cut], walk_frames);
  state.counters["alloc_bytes_per_frame_dig"] = per(dig.total_bytes(), dig_frames);
  state.counters["allocs_per_load"] = per(load.total_count(), loads);
  state.counters["level_loads"] = per(static_cast<std::uint64_t>(loads), runs);
  state.counters["digging_share"] =
      static_cast<double>(dig_frames) / static_cast<double>(dig_frames + walk_frames);
}
// Unprofiled first (the plain speed), then with the phase clock and allocation split on.
BENCHMARK(BM_Autoplay)->Arg(0)->Arg(1)->ArgName("profiled")->Unit(benchmark::kSecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
