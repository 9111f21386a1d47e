#pragma once
// One area of a colony built in code, for the pad and cabin tests: the wallet and the game
// manager, a leader that holds the pad's cash bill template, the leader's pad sensor (a kinematic
// sphere tagged "AiUpgrade" that tests walk in and out), and an area: its fruit cabin (locked and
// built models, block, two gates, worker pad, fruit-rock template), the area pad in front of it
// with its label and ring, and the spider that guards it.

#include <string>

#include "colony/spider_control.hpp"
#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "economy/ai_upgrade.hpp"
#include "economy/area_unlock.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "economy_scene.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/world_text.hpp"
#include "player/player_controller.hpp"
#include "workers/ai_ant_bot.hpp"

namespace burrow_test {

class PadsScene : public EconomyScene {
 protected:
  static constexpr const char* kBill = "PadBill";

  PadsScene() {
    auto batch = scene().batch();
    game_ = &scene().create_object("GameManager").add_component<burrow::GameManager>();
    platform::Object& bill = scene().create_template(kBill);
    bill.add_component<platform::MeshRenderer>();
    worker_ = &scene().create_template("Worker");
    worker_->add_component<burrow::AiAntBot>();
    rock_ = &scene().create_template("FruitRock");
    platform::Object& leader = scene().create_object("Leader");
    leader.set_position({0, 0, -50});
    leader.add_component<burrow::PlayerController3D>([&](burrow::PlayerController3D& p) {
      p.PadCashTemplate = &bill;
      p.WorkerAntTemplate = worker_;
    });
    sensor_ = &body("AiUpgrade", {0, 0.3f, -30}, {0.6f, 0.6f, 0.6f}, true);
  }

  // Names and prices of the area; the cabin's open state comes from the store as it stands.
  burrow::CabinUnlockRecruiter& area(const std::string& name = "Area1", int price = 125,
                                     platform::Vec3 at = {0, 0, 0}) {
    auto batch = scene().batch();
    platform::Object& root = scene().create_object(name);
    root.set_position(at + platform::Vec3(0, 0, 6));
    auto part = [&](const char* n, platform::Object& parent) -> platform::Object& {
      return scene().create_object(n, &parent);
    };
    platform::Object& locked = part("Locked", root);
    platform::Object& built = part("Built", root);
    built.set_active(false);
    platform::Object& block = part("Block", root);
    block.add_component<platform::MeshRenderer>();
    gate1_ = &part("Gate", root);
    gate1_->add_component<platform::MeshRenderer>();
    platform::Object& gate2 = part("Gate", root);
    platform::Object& places = part("WorkerPlaces", root);
    for (int i = 0; i < 4; ++i) part("Place", places).set_local_position({float(i) * 2, 0, 3});
    platform::Object& born = part("WorkerStart", root);

    platform::Object& workerPad = scene().create_object("WorkerPad", &root);
    workerPad.add_component<platform::Collider>([](platform::Collider& c) {
      c.set_box({0, 0, 0}, {2, 1, 2});
      c.set_trigger(true);
    });
    workerPad.set_local_position({6, 0, 0});
    workerPad.set_active(false);
    ai_ = &workerPad.add_component<burrow::AiUpgrade>([&](burrow::AiUpgrade& a) {
      a.Tag = "Strawberry";
      a.AiInitPrice = 200;
      a.AiDestPos = &places;
      a.AiCreatePos = &born;
    });

    platform::Object& padObject = scene().create_object("AreaPad");
    padObject.set_position(at);
    padObject.set_active(false);
    padObject.add_component<platform::Collider>([](platform::Collider& c) {
      c.set_box({0, 0.5f, 0}, {2.6f, 1, 2.6f});
      c.set_trigger(true);
    });
    part("PadBlock", padObject);
    part("PadSmoke", padObject).set_active(false);
    label_ = &part("Label", padObject);
    label_->add_component<platform::WorldText>();
    ring_ = &part("Ring", padObject);
    ring_->add_component<platform::SpriteRenderer>();

    platform::Object& spiderObject = scene().create_object("Spider", &root);
    cabin_ = &root.add_component<burrow::CabinUnlockRecruiter>([&](burrow::CabinUnlockRecruiter& c) {
      c.CabinNamePP = name;
      c.block = &block;
      c.gate = {gate1_, &gate2};
      c.cabinObject = &locked;
      c.cabinObject2 = &built;
      c.AreaUnlock = &padObject;
      c.MyAiRecruitPlace = ai_;
      c.FruitRock = rock_;
      c.UnlockedMat.name = "Unlocked";
      c.StartingstacksCapacity = 4;
      c.StartingSpeed = 2;
    });
    ai_->CbnRcrte = cabin_;
    spider_ = &spiderObject.add_component<burrow::SpiderControl>(
        [&](burrow::SpiderControl& s) {
          s.cabinrecruiter = cabin_;
          s.Health = 100;  // alive: a spider without health dies at once and builds the cabin
        });
    pad_ = &padObject.add_component<burrow::AreaUnlock>([&](burrow::AreaUnlock& a) {
      a.Tag = name;
      a.AreaInitPrice = price;
      a.AreaPriceTxt = label_;
      a.FillImg = ring_;
      a.Spider = &spiderObject;
    });
    return *cabin_;
  }

  void stand_at(platform::Vec3 p) { sensor_->set_position(p + platform::Vec3(0, 0.3f, 0)); }
  void leave() { sensor_->set_position({0, 0.3f, -30}); }

  // Live pad bills (copies of the template).
  [[nodiscard]] int bills() const {
    int n = 0;
    for (const auto& o : scene_const().objects())
      if (o->name == kBill && !o->is_template() && !o->destroy_pending()) ++n;
    return n;
  }
  [[nodiscard]] const platform::Scene& scene_const() const { return *platform::Scene::current(); }
  [[nodiscard]] std::string label() const {
    return label_->get_component<platform::WorldText>()->text;
  }
  [[nodiscard]] float ring() const {
    return ring_->get_component<platform::SpriteRenderer>()->size.x;
  }

  burrow::GameManager* game_ = nullptr;
  platform::Object* sensor_ = nullptr;
  platform::Object* worker_ = nullptr;
  platform::Object* rock_ = nullptr;
  platform::Object* label_ = nullptr;
  platform::Object* ring_ = nullptr;
  platform::Object* gate1_ = nullptr;
  burrow::CabinUnlockRecruiter* cabin_ = nullptr;
  burrow::AiUpgrade* ai_ = nullptr;
  burrow::AreaUnlock* pad_ = nullptr;
  burrow::SpiderControl* spider_ = nullptr;
};

}  // namespace burrow_test
