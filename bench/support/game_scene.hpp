#pragma once
// The game's scene as the program loads it, for benchmarks: an in-memory progress store (set up
// by the caller before the load through `prepare`), a fixed seed, the log off.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "game_types.hpp"
#include "platform/app/engine_systems.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/log/log.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/scene.hpp"
#include "platform/store/progress_store.hpp"

namespace burrow_bench {

class GameScene {
 public:
  // PREPARE runs with the store current, before the scene loads (progress to start from).
  explicit GameScene(unsigned seed, const std::function<void()>& prepare = {})
      : store_(platform::ProgressStore::open_in_memory()) {
    platform::set_log_enabled(false);
    platform::ProgressStore::set_current(store_.get());
    platform::Random::seed(seed);
    if (prepare) prepare();
    platform::register_engine_types(registry_);
    burrow::register_game_types(registry_);
    registry_.install();
    scene_ = std::make_unique<platform::Scene>();
    auto& resources = scene_->add_system<platform::Resources>(*scene_, registry_, BURROW_ASSETS);
    platform::install_engine_systems(*scene_);
    const platform::LoadResult loaded = resources.load_scene("Game");
    if (!loaded.ok()) {
      for (const auto& e : loaded.errors) std::fprintf(stderr, "%s\n", e.text().c_str());
      std::exit(1);
    }
  }
  ~GameScene() {
    scene_.reset();
    platform::ProgressStore::set_current(nullptr);
  }
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;

  [[nodiscard]] platform::Scene& scene() { return *scene_; }

 private:
  std::unique_ptr<platform::ProgressStore> store_;
  platform::TypeRegistry registry_;
  std::unique_ptr<platform::Scene> scene_;
};

}  // namespace burrow_bench
