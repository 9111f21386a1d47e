#pragma once
// A colony's bookkeeping for the cash and cabin tests: the engine systems, the wallet, the level
// manager (its coin multiplier), the UI manager with the recruiter cabin's panel, and helpers for
// kinematic bodies that walk into trigger volumes on physics ticks.

#include <string>

#include "game_types.hpp"
#include "core/score_manager.hpp"
#include "levels/level_manager.hpp"
#include "platform/app/engine_systems.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/ui_rect.hpp"
#include "presentation/ui_manager.hpp"
#include "support/scene_fixture.hpp"

namespace burrow_test {

class EconomyScene : public SceneTest {
 protected:
  EconomyScene() {
    platform::register_engine_types(registry_);
    burrow::register_game_types(registry_);
    registry_.install();
    platform::install_engine_systems(scene());
    resources_ = &scene().add_system<platform::Resources>(scene(), registry_, "");
    auto batch = scene().batch();
    wallet_ = &scene().create_object("ScoreManager").add_component<burrow::ScoreManager>();
    levels_ = &scene().create_object("LevelManager").add_component<burrow::LevelManager>(
        [](burrow::LevelManager& l) { l.loadLevelOnAwake = false; });
    platform::Object& panel = scene().create_object("CabinRecruiterShop");
    auto& rect = panel.add_component<platform::UiRect>(
        [](platform::UiRect& r) { r.anchored_position = {0, -350}; });
    ui_ = &scene().create_object("UiManager").add_component<burrow::UiManager>(
        [&](burrow::UiManager& u) { u.CabinRecruiterObject = &rect; });
  }
  void TearDown() override { SceneTest::TearDown(); }

  platform::LoadResult load(const std::string& text) {
    return resources_->load_text(text, "economy.json");
  }
  // A kinematic body with a box of `size`, tagged `tag`, at `at`.
  platform::Object& body(const std::string& tag, platform::Vec3 at, platform::Vec3 size,
                         bool trigger = false) {
    platform::Object& o = scene().create_object(tag);
    o.tag = tag;
    o.set_position(at);
    o.add_component<platform::Rigidbody>([](platform::Rigidbody& b) { b.is_kinematic = true; });
    o.add_component<platform::Collider>([&](platform::Collider& c) {
      c.set_box({0, 0, 0}, size);
      c.set_trigger(trigger);
    });
    return o;
  }
  platform::Vec2 panel_at() {
    return ui_->CabinRecruiterObject.get()->anchored_position;
  }

  platform::TypeRegistry registry_;
  platform::Resources* resources_ = nullptr;
  burrow::ScoreManager* wallet_ = nullptr;
  burrow::LevelManager* levels_ = nullptr;
  burrow::UiManager* ui_ = nullptr;
};

}  // namespace burrow_test
