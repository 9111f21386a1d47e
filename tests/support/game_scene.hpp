#pragma once
// The game's types and the repository's assets over a fresh in-memory save. `load()` puts the game
// scene in; it is left to the test, so it can put keys in the save first (a resumed game), or
// build a smaller scene of its own from the templates instead.

#include <filesystem>

#include <gtest/gtest.h>

#include "game_types.hpp"
#include "platform/app/engine_systems.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"
#include "support/scene_fixture.hpp"

namespace burrow_test {

class GameSceneTest : public SceneTest {
 protected:
  GameSceneTest() {
    platform::register_engine_types(registry_);
    burrow::register_game_types(registry_);
    registry_.install();
    resources_ = &scene().add_system<platform::Resources>(scene(), registry_,
                                                          std::filesystem::path(BURROW_ASSETS));
    platform::install_engine_systems(scene());
  }
  void load(const char* name = "Game") {
    const platform::LoadResult loaded = resources_->load_scene(name);
    ASSERT_TRUE(loaded.ok()) << loaded.error_text();
  }
  platform::Resources& resources() { return *resources_; }

 private:
  platform::TypeRegistry registry_;
  platform::Resources* resources_ = nullptr;
};

}  // namespace burrow_test
