// Worker ants at work on the first level with 500 apples lying about: every worker searches,
// walks, picks up and sells on its own while the leader stands still.
//
//   BM_WorkersFrame/N   CPU time of a whole frame with N workers (N = 0 is the same level with
//                       none: the difference is what the workers cost), median and p99
//   BM_CubeSearch/N     one cube search of a worker (GiveMetargetObject) among N workers

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "soil/item.hpp"
#include "support/game_scene.hpp"
#include "support/percentile.hpp"
#include "workers/ai_ant_bot.hpp"
#include "workers/ai_manager.hpp"

namespace {

using burrow_bench::percentile;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kCubes = 500;
constexpr int kWarmUpFrames = 300;  // the mesh is built, the first searches have run
constexpr int kMeasuredFrames = 900;

// Level 1 with `workers` worker ants made as the worker centre opens, and 500 apples.
class Field {
 public:
  explicit Field(int workers)
      : game_(11, [workers] {
          platform::ProgressStore::current().set_int("isTutorialDone", 1);
          platform::ProgressStore::current().set_int("CurrentLevelIndex", 1);
          platform::ProgressStore::current().set_int("AntAntWorkerCount", workers);
        }) {
    platform::Scene& scene = game_.scene();
    scene.step(kFrame);
    for (int i = 0; i < kCubes; ++i) {
      platform::Object& c = scene.create_object("Cube");
      c.tag = "Item1";
      c.layer = 9;
      c.set_position({static_cast<float>(i % 25) * 1.5f - 18, 0.25f,
                      static_cast<float>(i / 25) * 2.5f - 12});
      c.set_local_scale(platform::Vec3(0.5f));
      c.add_component<burrow::Item>([](burrow::Item& item) { item.fruitName = "Apple"; });
      c.add_component<platform::Rigidbody>([](platform::Rigidbody& b) { b.is_kinematic = true; });
      c.add_component<platform::Collider>([](platform::Collider& col) {
        col.set_box({0, 0, 0}, {1, 1, 1});
      });
      c.add_component<platform::MeshRenderer>([](platform::MeshRenderer& r) { r.set_material("Apple"); });
    }
    if (workers > 0)
      if (burrow::AIManager* m = burrow::AIManager::Instance.get()) m->SetUp();
    for (int f = 0; f < kWarmUpFrames; ++f) frame();
  }
  void frame() { game_.scene().step(kFrame); }

 private:
  burrow_bench::GameScene game_;
};

void BM_WorkersFrame(benchmark::State& state) {
  const int workers = static_cast<int>(state.range(0));
  std::vector<double> ms;
  double made = 0, cubes_left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Field field(workers);
    state.ResumeTiming();
    for (int f = 0; f < kMeasuredFrames; ++f) {
      const auto start = std::chrono::steady_clock::now();
      field.frame();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             start)
                       .count());
    }
    const burrow::AIManager* m = burrow::AIManager::Instance.get();
    made = m ? static_cast<double>(m->bots.size()) : 0;
    const burrow::GameManager* gm = burrow::GameManager::Instance.get();
    cubes_left = gm ? static_cast<double>(gm->Apple.size()) : 0;
  }
  state.counters["frame_median_ms"] = percentile(ms, 0.5);
  state.counters["frame_p99_ms"] = percentile(ms, 0.99);
  state.counters["workers"] = made;
  state.counters["apples_left"] = cubes_left;
}
BENCHMARK(BM_WorkersFrame)->Arg(0)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CubeSearch(benchmark::State& state) {
  const int workers = static_cast<int>(state.range(0));
  Field field(workers);
  burrow::AIManager* m = burrow::AIManager::Instance.get();
  burrow::AiAntBot* bot = m && !m->bots.empty() ? m->bots[0].get() : nullptr;
  if (!bot) {
    state.SkipWithError("no worker");
    return;
  }
  int found = 0;
  for (auto _ : state) {
    platform::Object* cube = bot->GiveMetargetObject("Apple");
    found += cube ? 1 : 0;
    benchmark::DoNotOptimize(cube);
  }
  const burrow::GameManager* gm = burrow::GameManager::Instance.get();
  state.counters["apples_listed"] = gm ? static_cast<double>(gm->Apple.size()) : 0;
  state.counters["found_share"] =
      static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CubeSearch)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
