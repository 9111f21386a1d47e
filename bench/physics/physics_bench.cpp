// What the physics and navigation layers cost in a level the size the game builds:
//   - one physics tick with a 100 × 100 soil grid of convex-hull cells, 300 dynamic fruit cubes
//     and 40 kinematic ants carrying triggers (moving, and standing still);
//   - one physics tick of 40 soldiers standing in their stand spots' triggers;
//   - re-cutting one soil cell's hull;
//   - rebuilding the navigation mesh of a 60 × 60 level, and one path query across it;
//   - ten rebuilds asked for in one frame (ten cabins opening): built at once each time, and
//     asked for, which builds once in the frame step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/log/log.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/scene.hpp"

namespace {

using namespace platform;

constexpr int kTerrainLayer = 8;
constexpr int kCubeLayer = 9;
constexpr int kAntLayer = 10;
constexpr int kGroundLayer = 0;
constexpr int kObstacleLayer = 1;

// A soil block's hull: its square cell, 0.5 m deep, with `bite` taken out of one corner the way
// a tunnel cut leaves it (10 points).
std::vector<Vec3> cell_hull(float x, float z, float bite) {
  std::vector<Vec3> p;
  for (float y : {0.0f, 0.5f}) {
    p.insert(p.end(), {{x, y, z}, {x + 1, y, z}, {x + 1, y, z + 1}});
    p.insert(p.end(), {{x + bite, y, z + 1}, {x, y, z + 1 - bite}});
  }
  return p;
}

struct SoilLevel {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  PhysicsWorld* world = &scene->add_system<PhysicsWorld>();
  std::vector<Collider*> cells;
  std::vector<Object*> ants;

  SoilLevel() {
    world->layers().ignore(kTerrainLayer, kTerrainLayer);
    {
      auto batch = scene->batch();
      for (int gx = 0; gx < 100; ++gx)
        for (int gz = 0; gz < 100; ++gz) {
          Object& cell = scene->create_object("cell");
          cell.layer = kTerrainLayer;
          const std::vector<Vec3> hull = cell_hull(static_cast<float>(gx) - 50, static_cast<float>(gz) - 50, 0);
          cells.push_back(&cell.add_component<Collider>([&](Collider& c) { c.set_convex_hull(hull); }));
        }
      // Fruit cubes dropped in loose heaps on the soil.
      for (int i = 0; i < 300; ++i) {
        Object& cube = scene->create_object("cube");
        cube.layer = kCubeLayer;
        cube.set_position({static_cast<float>(i % 30) * 0.8f - 12, 0.8f + 0.4f * static_cast<float>(i / 150),
                           static_cast<float>((i / 30) % 5) * 0.8f - 2});
        cube.add_component<Collider>([](Collider& c) { c.set_box({0, 0, 0}, {0.3f, 0.3f, 0.3f}); });
        cube.add_component<Rigidbody>();
      }
      for (int i = 0; i < 40; ++i) {
        Object& ant = scene->create_object("ant");
        ant.layer = kAntLayer;
        ant.add_component<Collider>([](Collider& c) { c.set_box({0, 0.15f, 0}, {0.3f, 0.3f, 0.6f}); });
        ant.add_component<Collider>([](Collider& c) {
          c.set_sphere({0, 0.3f, 0}, 0.6f);
          c.set_trigger(true);
        });
        ant.add_component<Rigidbody>([](Rigidbody& b) { b.is_kinematic = true; });
        ants.push_back(&ant);
      }
    }
    place_ants(0);
    for (int i = 0; i < 250; ++i) world->physics_step(0.02f);  // let the heaps settle
  }

  // Ants walk circles through the soil and the cube heaps.
  void place_ants(int tick) {
    for (std::size_t i = 0; i < ants.size(); ++i) {
      const float phase = static_cast<float>(tick) * 0.02f + static_cast<float>(i);
      const float r = 4 + static_cast<float>(i % 10);
      ants[i]->set_position({r * std::cos(phase) - 8, 0.6f, r * std::sin(phase)});
    }
  }
};

void BM_PhysicsTickAntsWalking(benchmark::State& state) {
  set_log_enabled(false);
  SoilLevel level;
  int tick = 0;
  for (auto _ : state) {
    level.place_ants(++tick);
    level.world->physics_step(0.02f);
  }
  state.counters["pairs"] = static_cast<double>(level.world->contact_count());
  state.counters["colliders"] = static_cast<double>(level.world->collider_count());
}
BENCHMARK(BM_PhysicsTickAntsWalking)->Unit(benchmark::kMicrosecond);

void BM_PhysicsTickAllStill(benchmark::State& state) {
  set_log_enabled(false);
  SoilLevel level;
  for (auto _ : state) level.world->physics_step(0.02f);
  state.counters["pairs"] = static_cast<double>(level.world->contact_count());
}
BENCHMARK(BM_PhysicsTickAllStill)->Unit(benchmark::kMicrosecond);

// A soldier yard: 40 kinematic ants whose 0.35 m trigger spheres stand in their stand spots'
// trigger boxes (0.5 x 1 x 0.5 m), and inside the yard's own trigger box, as the game's soldiers
// wait. The spots' pairs are the deep kind the sphere-box shortcut settles.
void BM_PhysicsTickSoldiersInStandSpots(benchmark::State& state) {
  set_log_enabled(false);
  Scene scene;
  PhysicsWorld& world = scene.add_system<PhysicsWorld>();
  Object& yard = scene.create_object("yard");
  yard.set_position({0, 0.5f, 0});
  yard.add_component<Collider>([](Collider& c) {
    c.set_box({0, 0, 0}, {20, 1, 6});
    c.set_trigger(true);
  });
  for (int i = 0; i < 40; ++i) {
    const Vec3 at{static_cast<float>(i % 10) * 2 - 9, 0.5f, static_cast<float>(i / 10) * 1.2f - 2};
    Object& spot = scene.create_object("spot");
    spot.set_position(at);
    spot.add_component<Collider>([](Collider& c) {
      c.set_box({0, 0, 0}, {0.5f, 1, 0.5f});
      c.set_trigger(true);
    });
    Object& ant = scene.create_object("soldier");
    ant.layer = kAntLayer;
    ant.set_position(at + Vec3(0.05f, 0, 0));
    ant.add_component<Collider>([](Collider& c) {
      c.set_sphere({0, 0, 0}, 0.35f);
      c.set_trigger(true);
    });
    ant.add_component<Rigidbody>([](Rigidbody& b) { b.is_kinematic = true; });
  }
  world.physics_step(0.02f);
  for (auto _ : state) world.physics_step(0.02f);
  state.counters["pairs"] = static_cast<double>(world.contact_count());
}
BENCHMARK(BM_PhysicsTickSoldiersInStandSpots)->Unit(benchmark::kMicrosecond);

void BM_ReplaceOneCellHull(benchmark::State& state) {
  set_log_enabled(false);
  SoilLevel level;
  Collider& cell = *level.cells[5050];
  const Vec3 origin = cell.points().front();
  const std::vector<Vec3> a = cell_hull(origin.x, origin.z, 0.3f);
  const std::vector<Vec3> b = cell_hull(origin.x, origin.z, 0.6f);
  bool flip = false;
  for (auto _ : state) {
    cell.set_convex_hull((flip = !flip) ? a : b);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReplaceOneCellHull)->Unit(benchmark::kMicrosecond);

struct NavLevel {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  NavMesh* nav;

  NavLevel() {
    scene->add_system<PhysicsWorld>();
    NavMeshSettings s;
    s.ground_layers = layer_bit(kGroundLayer);
    s.obstacle_layers = layer_bit(kObstacleLayer);
    nav = &scene->add_system<NavMesh>(s);
    auto block = [&](int layer, Vec3 at, Vec3 size) {
      Object& o = scene->create_object("block");
      o.layer = layer;
      o.set_position(at);
      o.add_component<Collider>([&](Collider& c) { c.set_box({0, 0, 0}, size); });
    };
    block(kGroundLayer, {0, -0.5f, 0}, {60, 1, 60});
    // Rocks, cabins and fences: 40 obstacles in rows with gaps between them.
    for (int i = 0; i < 40; ++i) {
      const float x = static_cast<float>(i % 8) * 7 - 24.5f;
      const float z = static_cast<float>(i / 8) * 11 - 22;
      block(kObstacleLayer, {x, 1, z}, i % 3 == 0 ? Vec3(5, 2, 0.5f) : Vec3(2, 2, 2));
    }
  }
};

// Every tile built: new settings start the mesh afresh each time.
void BM_NavMeshRebuild60x60(benchmark::State& state) {
  set_log_enabled(false);
  NavLevel level;
  int polygons = 0;
  bool flip = false;
  for (auto _ : state) {
    NavMeshSettings s = level.nav->settings();
    s.max_slope = (flip = !flip) ? 45.0f : 45.001f;
    level.nav->set_settings(s);
    const NavBuildResult r = level.nav->rescan();
    polygons = r.polygon_count;
    benchmark::DoNotOptimize(r.ok);
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshRebuild60x60)->Unit(benchmark::kMillisecond);

// A gate sinks or rises between rescans: only the tiles it reaches are built again.
void BM_NavMeshRescanOneGateMoved(benchmark::State& state) {
  set_log_enabled(false);
  NavLevel level;
  Object& gate = level.scene->create_object("gate");
  gate.layer = kObstacleLayer;
  gate.add_component<Collider>([](Collider& c) { c.set_box({0, 0, 0}, {4, 2, 0.4f}); });
  level.nav->rescan();
  bool down = false;
  for (auto _ : state) {
    gate.set_position({3.5f, (down = !down) ? -3.0f : 1.0f, 5.5f});
    benchmark::DoNotOptimize(level.nav->rescan().ok);
  }
}
BENCHMARK(BM_NavMeshRescanOneGateMoved)->Unit(benchmark::kMillisecond);

void BM_NavMeshTenRescansImmediate(benchmark::State& state) {
  set_log_enabled(false);
  NavLevel level;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) benchmark::DoNotOptimize(level.nav->rescan().ok);
  }
  state.counters["builds_per_frame"] = 10;
}
BENCHMARK(BM_NavMeshTenRescansImmediate)->Unit(benchmark::kMillisecond);

void BM_NavMeshTenRescansRequested(benchmark::State& state) {
  set_log_enabled(false);
  NavLevel level;
  const std::uint64_t before = level.nav->build_count();
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) level.nav->request_rescan();
    level.nav->frame_step(1.0f / 60);
    benchmark::DoNotOptimize(level.nav->built());
  }
  const auto builds = static_cast<double>(level.nav->build_count() - before);
  state.counters["builds_per_frame"] = builds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavMeshTenRescansRequested)->Unit(benchmark::kMillisecond);

void BM_PathQueryAcross60x60(benchmark::State& state) {
  set_log_enabled(false);
  NavLevel level;
  if (!level.nav->rescan().ok) state.SkipWithError("no mesh");
  NavPath path;
  for (auto _ : state) {
    const bool found = level.nav->find_path({-29, 0, -29}, {29, 0, 29}, true, path);
    benchmark::DoNotOptimize(found);
  }
  state.counters["corners"] = static_cast<double>(path.points.size());
  state.counters["length_m"] = path.length();
}
BENCHMARK(BM_PathQueryAcross60x60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
