// A frame of the game's heaviest view: a 100 × 100 soil grid (each cell its own mesh, as the
// soil's blocks are), 300 fruit cubes and 40 walking ants, drawn offscreen at 540 × 960.
// Prints draw calls per frame and CPU time per frame (the process's, Mesa's software rasteriser
// included, and engine_ms_per_frame: the renderer's own listing, merging and quad building);
// the "Digging" case rebuilds four cell meshes per frame, as the leader's clip does; the
// "Effects" case adds what a busy sale shows: 200 live particles (ten looping puffs), 20
// floating texts and the ground pointer gliding to its target.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/app/windowed_loop.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/offscreen_context.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/render_registry.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/object.hpp"
#include "platform/ui/world_text.hpp"
#include "presentation/indicator.hpp"

namespace {

using platform::Vec3;

// One cell's soil: a top quad (clockwise in x, y, as the soil writes it) and its four walls.
std::shared_ptr<platform::Mesh> cell_mesh(float x, float y, float s) {
  auto m = std::make_shared<platform::Mesh>();
  const std::array<Vec3, 4> top{Vec3(x, y, 0), Vec3(x, y + s, 0), Vec3(x + s, y + s, 0),
                                Vec3(x + s, y, 0)};
  for (const Vec3& v : top) m->vertices.push_back(v);
  m->triangles = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 4; ++i) {
    const Vec3 a = top[static_cast<std::size_t>(i)], b = top[static_cast<std::size_t>((i + 1) % 4)];
    const auto base = static_cast<std::uint32_t>(m->vertices.size());
    m->vertices.insert(m->vertices.end(), {a, a + Vec3(0, 0, 1), b, b + Vec3(0, 0, 1)});
    m->triangles.insert(m->triangles.end(), {base, base + 2, base + 1, base + 2, base + 3, base + 1});
  }
  m->uv.assign(m->vertices.size(), {0, 0});
  m->mark_changed();
  return m;
}

struct World {
  std::shared_ptr<platform::OffscreenContext> context;
  std::unique_ptr<platform::Scene> scene;
  platform::Renderer* renderer = nullptr;
  std::vector<std::shared_ptr<platform::Mesh>> cells;

  World() {
    context = platform::OffscreenContext::create({540, 960, 4});
    scene = std::make_unique<platform::Scene>();
    platform::ensure_view_systems(*scene);
    renderer = &scene->add_system<platform::Renderer>(context);
    auto batch = scene->batch();
    platform::Object& terrain = scene->create_object("Terrain");
    terrain.set_position({-50, 1, -20});
    terrain.set_local_euler_angles({90, 0, 0});
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        auto mesh = cell_mesh(static_cast<float>(x), static_cast<float>(y), 1);
        cells.push_back(mesh);
        platform::Object& block = scene->create_object("Block", &terrain);
        block.add_component<platform::MeshFilter>([&](platform::MeshFilter& f) { f.mesh = mesh; });
        block.add_component<platform::MeshRenderer>(
            [&](platform::MeshRenderer& r) { r.set_material(y > 60 ? "Soil2" : "Soil1"); });
      }
    const std::array<const char*, 6> fruits{"Apple", "Pear", "PearTwo", "Kiwi", "Strawberry",
                                            "StrawberryInit"};
    for (int i = 0; i < 300; ++i) {
      platform::Object& cube = scene->create_object("Cube");
      cube.set_position({static_cast<float>(i % 20) - 10, 1.3f, static_cast<float>(i / 20) - 4});
      cube.set_local_scale(Vec3(0.4f));
      cube.add_component<platform::MeshFilter>(
          [](platform::MeshFilter& f) { f.primitive = platform::PrimitiveKind::Box; });
      cube.add_component<platform::MeshRenderer>([&](platform::MeshRenderer& r) {
        r.set_material(fruits[static_cast<std::size_t>(i) % fruits.size()]);
      });
    }
    for (int i = 0; i < 40; ++i) {
      platform::Object& ant = scene->create_object("Ant");
      ant.set_position({static_cast<float>(i % 8) - 4, 1, static_cast<float>(i / 8) * 1.2f - 3});
      ant.add_component<platform::MeshFilter>(
          [](platform::MeshFilter& f) { f.primitive = platform::PrimitiveKind::Ant; });
      ant.add_component<platform::MeshRenderer>(
          [&](platform::MeshRenderer& r) { r.set_material(i == 0 ? "AntLeader" : "Ant"); });
      ant.add_component<platform::Animator>([](platform::Animator& a) { a.set_float("Blend", 1); });
    }
  }
};

// Ten puffs of 20 particles, each bursting every 0.5 s and living 0.45 s: 200 in the air at any
// time; 20 rising cash texts; the ground pointer on, gliding towards a target.
void add_effects(World& w) {
  platform::Scene& scene = *w.scene;
  auto batch = scene.batch();
  for (int i = 0; i < 10; ++i) {
    platform::Object& puff = scene.create_object("Puff");
    puff.set_position({static_cast<float>(i % 5) * 1.5f - 3, 1.2f, static_cast<float>(i / 5) * 2 - 1});
    puff.add_component<platform::ParticleEffect>([&](platform::ParticleEffect& e) {
      e.burst_count = 20;
      e.looping = true;
      e.duration = 0.5f;
      e.start_lifetime = 0.45f;
      e.start_color = {1, 0.9f, 0.6f, 0.9f};
      e.seed = static_cast<std::uint32_t>(i);
    });
  }
  for (int i = 0; i < 20; ++i) {
    platform::Object& text = scene.create_object("TextUp");
    text.set_position({static_cast<float>(i % 5) - 2, 2.5f + static_cast<float>(i / 5) * 0.4f, 0});
    text.add_component<platform::WorldText>([](platform::WorldText& t) {
      t.text = "$12.5";
      t.font_size = 0.45f;
      t.color = {1, 0.95f, 0.3f, 1};
    });
  }
  platform::Object& pointer = scene.create_object("GroundPointer");
  pointer.set_local_euler_angles({90, 0, 0});
  pointer.add_component<platform::SpriteRenderer>([](platform::SpriteRenderer& s) {
    s.sprite = "Ring";
    s.color = {1, 1, 1, 0.8f};
  });
  platform::Object& target = scene.create_object("PointerTarget");
  target.set_position({4, 0, 6});
  scene.create_object("Indicator").add_component<burrow::Indicator>([&](burrow::Indicator& i) {
    i.CircularDummyObject = platform::Ref<platform::Object>(&pointer);
    i.CircularTargetObject = platform::Ref<platform::Object>(&target);
  });
}

struct Totals {
  double draw_calls = 0, uploads = 0, prepare_ms = 0;
  void add(const platform::FrameStats& s) {
    draw_calls += s.draw_calls;
    uploads += s.regions_uploaded;
    prepare_ms += s.prepare_ms;
  }
};

void report(benchmark::State& state, const World& w, const Totals& t) {
  const double n = static_cast<double>(state.iterations());
  state.counters["draw_calls_per_frame"] = t.draw_calls / n;
  state.counters["engine_ms_per_frame"] = t.prepare_ms / n;
  state.counters["regions_uploaded_per_frame"] = t.uploads / n;
  state.counters["merged_objects"] = w.renderer->stats().merged_objects;
  state.counters["instances"] = w.renderer->stats().instances;
}

void BM_SoilCubesAnts(benchmark::State& state) {
  World w;
  w.scene->step(1.0 / 60);  // the first frame merges every region
  Totals totals;
  for (auto _ : state) {
    w.scene->step(1.0 / 60);
    totals.add(w.renderer->stats());
  }
  report(state, w, totals);
}
BENCHMARK(BM_SoilCubesAnts)->Unit(benchmark::kMillisecond);

void BM_SoilCubesAntsDigging(benchmark::State& state) {
  World w;
  w.scene->step(1.0 / 60);
  Totals totals;
  std::size_t next = 0;
  for (auto _ : state) {
    for (int k = 0; k < 4; ++k) {
      platform::Mesh& m = *w.cells[(next++ * 37) % w.cells.size()];
      m.vertices[0].x += 0.001f;
      m.mark_changed();
    }
    w.scene->step(1.0 / 60);
    totals.add(w.renderer->stats());
  }
  report(state, w, totals);
}
BENCHMARK(BM_SoilCubesAntsDigging)->Unit(benchmark::kMillisecond);

void BM_SoilCubesAntsEffects(benchmark::State& state) {
  World w;
  add_effects(w);
  w.scene->step(1.0 / 60);
  Totals totals;
  std::size_t live = 0;
  std::vector<platform::Particle> sampled(256);
  for (auto _ : state) {
    w.scene->step(1.0 / 60);
    totals.add(w.renderer->stats());
  }
  for (const platform::ParticleEffect* e : w.scene->system<platform::RenderRegistry>()->particles())
    live += e->sample(sampled);
  report(state, w, totals);
  state.counters["live_particles"] = static_cast<double>(live);
  state.counters["world_texts"] = 20;
}
BENCHMARK(BM_SoilCubesAntsEffects)->Unit(benchmark::kMillisecond);

// The same frame waited out to the last pixel: llvmpipe rasterises on its own threads, so this
// is the full software-rendering cost of a frame.
void BM_SoilCubesAntsRasterised(benchmark::State& state) {
  World w;
  w.scene->step(1.0 / 60);
  Totals totals;
  for (auto _ : state) {
    w.scene->step(1.0 / 60);
    benchmark::DoNotOptimize(w.renderer->read_pixels());
    totals.add(w.renderer->stats());
  }
  report(state, w, totals);
}
BENCHMARK(BM_SoilCubesAntsRasterised)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
