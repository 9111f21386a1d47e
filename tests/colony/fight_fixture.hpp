#pragma once
// A small battlefield built in code: the managers soldiers and spiders read, a ground the nav
// mesh is built on, three stand spots, a leader ant, and the game's own soldier and spider
// templates loaded from the assets. Soldiers are made the way an egg hatches them.

#include <functional>
#include <string>
#include <vector>

#include "colony/soldier_ant.hpp"
#include "colony/spider_control.hpp"
#include "core/game_manager.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "economy/power_settings.hpp"
#include "platform/data/resources.hpp"
#include "platform/input/input.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/scene.hpp"
#include "player/player_controller.hpp"
#include "support/game_scene.hpp"

namespace burrow_test {

class FightTest : public GameSceneTest {
 protected:
  FightTest() {
    input_ = scene().system<platform::Input>();
    auto batch = scene().batch();
    game_ = &scene().create_object("GameManager").add_component<burrow::GameManager>();
    power_ = &scene().create_object("PowerSettings").add_component<burrow::PowerSettings>(
        [](burrow::PowerSettings& p) {
          p.startingAntDigSpeedCount = 6;
          p.startingBattleAntHealth = 30;
          p.startingBattleAntPower = 10;
          p.TerrainSpeedData = {{"", 0, 3}};
          p.ShopSpeedData = {{"", 0, 3}};
        });
    platform::Object& ground = scene().create_object("Ground");
    ground.set_position({0, -0.25f, 0});
    ground.add_component<platform::Collider>([](platform::Collider& c) {
      c.set_box({0, 0, 0}, {40, 0.5f, 40});
    });
    for (int i = 0; i < 3; ++i) spot("StandSpot", {-6.0f + 1.5f * static_cast<float>(i), 0, -6});
  }

  // Builds the nav mesh on what stands now, as the level does once it is placed.
  void scan() { ASSERT_TRUE(scene().system<platform::NavMesh>()->rescan().ok); }

  // A stand spot of the game manager: a small volume a soldier's trigger meets.
  platform::Object& spot(const std::string& name, platform::Vec3 at) {
    platform::Object& s = scene().create_object(name);
    s.set_position(at);
    s.add_component<platform::Collider>([](platform::Collider& c) {
      c.set_box({0, 0.5f, 0}, {0.5f, 1, 0.5f});
      c.set_trigger(true);
    });
    game_->Places.emplace_back(&s);
    return s;
  }

  // The leader's soldier template, copied as an egg hatches it: turned round, 1.325 times.
  burrow::SoldierAnt& soldier(platform::Vec3 at) {
    const platform::Object* t = resources().load("Templates/SoldierAnt");
    EXPECT_NE(t, nullptr);
    platform::Object& copy =
        scene().instantiate(*t, at, platform::quat_from_euler({0, 180, 0}));
    copy.set_local_scale(platform::Vec3(1.325f));
    return *copy.get_component<burrow::SoldierAnt>();
  }

  // A soldier sent against the spider, as the escort leaves it in the arena: out of the
  // waiting list, no stroll, no target, then sent.
  burrow::SoldierAnt& sent(platform::Vec3 at) {
    burrow::SoldierAnt& s = soldier(at);
    std::erase_if(game_->solAnt, [&](const platform::Ref<burrow::SoldierAnt>& r) { return r.get() == &s; });
    s.target = {};
    s.CurrentState = burrow::AntState::ACTIVE;
    s.StopMoveAnt();
    s.FindTheTarget();
    return s;
  }

  // The unlock record of the spider's area, at open state `opened`.
  burrow::CabinUnlockRecruiter& cabin(int opened) {
    auto& c = scene().create_object("UnlockedItem1_pear").add_component<burrow::CabinUnlockRecruiter>(
        [](burrow::CabinUnlockRecruiter& r) { r.CabinNamePP = "ItemFightTest"; });
    c.isOpened(opened);
    return c;
  }

  // The game's spider template at `at`; its area paid when `live`.
  burrow::SpiderControl& spider(platform::Vec3 at, bool live = true,
                                const std::function<void(burrow::SpiderControl&)>& configure = {}) {
    platform::Object* t = resources().load("Templates/Spider");
    EXPECT_NE(t, nullptr);
    burrow::CabinUnlockRecruiter& record = cabin(live ? 2 : 1);
    burrow::SpiderControl* control = nullptr;
    {
      // Set up before it wakes, as a level file's overrides are.
      auto batch = scene().batch();
      platform::Object& copy = scene().instantiate(*t, at, platform::Quat(1, 0, 0, 0));
      control = copy.get_component<burrow::SpiderControl>();
      control->cabinrecruiter = &record;
      if (configure) configure(*control);
    }
    return *control;
  }

  // A leader with a trigger volume round it, as the game's leader has.
  burrow::PlayerController3D& leader(platform::Vec3 at) {
    platform::Object& o = scene().create_object("Leader");
    o.tag = "Player";
    o.layer = 8;
    o.set_position(at);
    auto& body = o.add_component<platform::Rigidbody>([](platform::Rigidbody& b) {
      b.is_kinematic = true;
      b.use_gravity = false;
    });
    o.add_component<platform::Collider>([](platform::Collider& c) {
      c.set_sphere({0, 0.3f, 0.15f}, 0.55f);
      c.set_trigger(true);
    });
    auto& hints = scene().create_object("Hints");
    max_ = &scene().create_object("MAXTxt", &hints);
    no_enemy_ = &scene().create_object("NoEnemyTxt", &hints);
    max_->set_active(false);
    no_enemy_->set_active(false);
    auto& p = o.add_component<burrow::PlayerController3D>([&](burrow::PlayerController3D& l) {
      l.rb = &body;
      l.MAXTxt = max_;
      l.NoEnemyTxt = no_enemy_;
    });
    frames(1);
    return p;
  }

  // A volume the leader walks into: the ant placement or a spider's arena.
  platform::Object& volume(const std::string& tag, platform::Vec3 at, platform::Vec3 size) {
    platform::Object& v = scene().create_object(tag);
    v.tag = tag;
    v.set_position(at);
    v.add_component<platform::Collider>([&](platform::Collider& c) {
      c.set_box({0, 0, 0}, size);
      c.set_trigger(true);
    });
    return v;
  }

  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
  // Frames until `done` holds, at most `limit` seconds; true when it did.
  bool until(const std::function<bool()>& done, double limit) {
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  void stick(platform::Vec2 direction) { input_->script().stick(scene().clock().time, direction); }

  platform::Input* input_ = nullptr;
  burrow::GameManager* game_ = nullptr;
  burrow::PowerSettings* power_ = nullptr;
  platform::Object* max_ = nullptr;
  platform::Object* no_enemy_ = nullptr;
};

}  // namespace burrow_test
