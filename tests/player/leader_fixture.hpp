#pragma once
// A small colony built in code: the managers the leader reads (upgrade settings, wallet, game
// manager, level manager, UI manager), the engine systems, and a leader ant with an ant template
// (stack point, link line, ring, attachment points) and a carried-copy template. Tests set the
// upgrade values before calling leader(), which creates it and starts it with one frame.

#include <functional>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "game_types.hpp"
#include "core/score_manager.hpp"
#include "economy/power_settings.hpp"
#include "levels/level_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/app/engine_systems.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "player/ant.hpp"
#include "soil/item.hpp"
#include "player/player_controller.hpp"
#include "presentation/ui_manager.hpp"
#include "support/scene_fixture.hpp"

namespace burrow_test {

class LeaderTest : public SceneTest {
 protected:
  static constexpr double kTick = 0.02;

  LeaderTest() {
    platform::register_engine_types(registry_);
    burrow::register_game_types(registry_);
    registry_.install();
    platform::install_engine_systems(scene());
    input_ = scene().system<platform::Input>();
    auto batch = scene().batch();
    game_ = &scene().create_object("GameManager").add_component<burrow::GameManager>();
    wallet_ = &scene().create_object("ScoreManager").add_component<burrow::ScoreManager>();
    ui_ = &scene().create_object("UiManager").add_component<burrow::UiManager>();
    levels_ = &scene().create_object("LevelManager").add_component<burrow::LevelManager>(
        [](burrow::LevelManager& l) { l.loadLevelOnAwake = false; });
  }
  void TearDown() override { SceneTest::TearDown(); }

  // Upgrade settings: trail length, cubes per ant, dig speed, and one gap for every speed.
  burrow::PowerSettings& power(int ants, int per_ant, float dig_speed, int gap) {
    return scene().create_object("PowerSettings").add_component<burrow::PowerSettings>(
        [&](burrow::PowerSettings& p) {
          p.startingAntRecruiteCount = ants;
          p.startingAntUpdateCount = per_ant;
          p.startingAntDigSpeedCount = dig_speed;
          p.maxAntRecruiteCount = 40;
          p.TerrainSpeedData = {{"", 0, gap}};
          p.ShopSpeedData = {{"", 0, gap}};
        });
  }

  // The leader at `at`, with its templates; started by one frame.
  burrow::PlayerController3D& leader(platform::Vec3 at = {0, 0, 0},
                                     const std::function<void(burrow::PlayerController3D&)>&
                                         configure = {}) {
    platform::Object& ant = scene().create_template("TrailAnt");
    ant.tag = "Ant";
    platform::Object& stack = scene().create_object("Stack", &ant);
    stack.set_local_position({0, 0.5f, 0});
    platform::Object& ring = scene().create_object("circle", &ant);
    ring.add_component<platform::SpriteRenderer>();
    platform::Object& front = scene().create_object("p1", &ant);
    front.set_local_position({0, 0, 0.3f});
    platform::Object& back = scene().create_object("p2", &ant);
    back.set_local_position({0, 0, -0.3f});
    auto& line = ant.add_component<platform::LineRenderer>();
    auto& body = ant.add_component<platform::Animator>();
    ant.add_component<burrow::Ant>([&](burrow::Ant& a) {
      a.anim = &body;
      a.StackParent = &stack;
      a.Lr = &line;
      a.circle = &ring;
      a.p1 = &front;
      a.p2 = &back;
    });

    platform::Object& copy = scene().create_template("CubeCopy");
    copy.add_component<burrow::ItemDummy>();
    copy.add_component<platform::Animator>();
    copy.add_component<platform::MeshRenderer>();

    platform::Object& full = scene().create_object("BagFullText");
    auto& full_anim = full.add_component<platform::Animator>();

    platform::Object& o = scene().create_object("Leader");
    o.tag = "Player";
    o.set_position(at);
    auto& leader = o.add_component<burrow::PlayerController3D>([&](burrow::PlayerController3D& p) {
      p.AntTemplate = &ant;
      p.bagSetting.CubeDummy = &copy;
      p.bagSetting.EndRotation = {0, 90, 0};
      p.FullTextAnim = &full_anim;
      if (configure) configure(p);
    });
    frames(1);
    return leader;
  }

  // A cube lying at `at`, pickable once its 0.4 s have passed.
  platform::Object& cube(platform::Vec3 at, const std::string& tag = "Item", float price = 1,
                         const std::string& zone = "Zone1") {
    platform::Object& c = scene().create_object("Cube");
    c.tag = tag;
    c.set_position(at);
    c.add_component<burrow::Item>([&](burrow::Item& i) {
      i.fruitName = "Apple";
      i.priceForCube = price;
      i.Zonename = zone;
    });
    c.add_component<platform::MeshRenderer>([](platform::MeshRenderer& r) {
      r.set_material("Apple");
    });
    return c;
  }

  void stick(platform::Vec2 direction) { input_->script().stick(scene().clock().time, direction); }
  // Physics ticks of exactly 0.02 s: one per step.
  void ticks(int n) { frames(n, kTick); }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  platform::Input* input_ = nullptr;
  burrow::GameManager* game_ = nullptr;
  burrow::ScoreManager* wallet_ = nullptr;
  burrow::UiManager* ui_ = nullptr;
  burrow::LevelManager* levels_ = nullptr;

 private:
  platform::TypeRegistry registry_;
};

}  // namespace burrow_test
