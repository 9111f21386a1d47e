// The tunnel cut, the game's hottest path: a 10-corner circle of radius 0.6 dug along a winding
// 200-step path over a 30 × 30 grid of 1-unit cells, with the block meshes and their physics
// hulls rebuilt as in play. Each iteration digs the whole path into a fresh grid; the counters
// give the time per cut (median, p99) and its split by phase.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/log/log.hpp"
#include "support/percentile.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/scene.hpp"
#include "platform/store/progress_store.hpp"
#include "soil/ant_clipper.hpp"
#include "soil/cut_timings.hpp"
#include "soil/destructible_terrain.hpp"

namespace {

using burrow_bench::percentile;

using burrow::AntClipper;
using burrow::CutTimings;
using burrow::DestructibleTerrain;
using platform::Vec2;

constexpr int kGrid = 30;
constexpr int kSteps = 200;

// Across the grid and back in a wave, about 0.17 units per step (a fast digger's two ticks).
std::vector<Vec2> winding_path() {
  std::vector<Vec2> path;
  for (int i = 0; i < kSteps; ++i) {
    const float s = static_cast<float>(i) / (kSteps - 1);
    path.push_back({3 + 24 * s, 15 + 9 * std::sin(s * 3 * std::numbers::pi_v<float>)});
  }
  return path;
}

struct Samples {
  std::vector<double> whole, clipper, simplification, triangulation, mesh, collider;
  double clipped = 0, rebuilt = 0;
};

void BM_TunnelCut(benchmark::State& state) {
  platform::set_log_enabled(false);
  auto store = platform::ProgressStore::open_in_memory();
  platform::ProgressStore::set_current(store.get());
  const std::vector<Vec2> path = winding_path();
  Samples s;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<platform::Scene>();
    scene->add_system<platform::PhysicsWorld>();
    auto& terrain = scene->create_object("Terrain").add_component<DestructibleTerrain>(
        [](DestructibleTerrain& t) {
          t.resolutionX = kGrid;
          t.resolutionY = kGrid;
          t.blockSize = 1;
          t.simplifyEpsilonPercent = 1;
        });
    auto& clipper = scene->create_object("Dig").add_component<AntClipper>();
    clipper.radius = 0.6f;
    state.ResumeTiming();

    for (const Vec2 at : path) {
      CutTimings t;
      CutTimings::active = &t;
      clipper.clipPosition = at;
      const auto start = std::chrono::steady_clock::now();
      terrain.ExecuteClip(clipper);
      const auto end = std::chrono::steady_clock::now();
      CutTimings::active = nullptr;
      s.whole.push_back(std::chrono::duration<double>(end - start).count());
      s.clipper.push_back(t.clipper);
      s.simplification.push_back(t.simplification);
      s.triangulation.push_back(t.triangulation);
      s.mesh.push_back(t.mesh);
      s.collider.push_back(t.collider);
      s.clipped += t.clipped;
      s.rebuilt += t.rebuilt;
    }

    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  platform::ProgressStore::set_current(nullptr);

  auto us = [](double seconds) { return seconds * 1e6; };
  auto mean = [](const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
  };
  state.counters["cut_median_us"] = us(percentile(s.whole, 0.5));
  state.counters["cut_p99_us"] = us(percentile(s.whole, 0.99));
  state.counters["clipper_median_us"] = us(percentile(s.clipper, 0.5));
  state.counters["clipper_p99_us"] = us(percentile(s.clipper, 0.99));
  state.counters["simplify_median_us"] = us(percentile(s.simplification, 0.5));
  state.counters["triangulate_median_us"] = us(percentile(s.triangulation, 0.5));
  state.counters["mesh_median_us"] = us(percentile(s.mesh, 0.5));
  state.counters["collider_median_us"] = us(percentile(s.collider, 0.5));
  state.counters["simplify_mean_us"] = us(mean(s.simplification));
  state.counters["triangulate_mean_us"] = us(mean(s.triangulation));
  state.counters["mesh_mean_us"] = us(mean(s.mesh));
  state.counters["collider_mean_us"] = us(mean(s.collider));
  state.counters["clipper_mean_us"] = us(mean(s.clipper));
  state.counters["cut_mean_us"] = us(mean(s.whole));
  // The whole cut over its Clipper part, from the means (medians of parts do not add up).
  state.counters["whole_over_clipper"] = mean(s.clipper) > 0 ? mean(s.whole) / mean(s.clipper) : 0;
  state.counters["cuts"] = static_cast<double>(s.whole.size());
  state.counters["clipped_per_cut"] = s.clipped / static_cast<double>(s.whole.size());
  state.counters["rebuilt_per_cut"] = s.rebuilt / static_cast<double>(s.whole.size());
}
BENCHMARK(BM_TunnelCut)->Unit(benchmark::kMillisecond)->Iterations(25);

}  // namespace

BENCHMARK_MAIN();
