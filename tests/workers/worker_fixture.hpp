#pragma once
// A worker's world built in code: flat walkable ground with its navigation mesh, a level with a
// sell place and worker spawn points, the leader far away holding the sell pile, the worker
// upgrade settings, the worker manager and a worker template (agent, body, touch volume, stack
// point, forwarding sell sensor, carried-copy template).

#include <functional>
#include <string>

#include "economy/ai_power_settings.hpp"
#include "levels/level_details.hpp"
#include "platform/nav/nav_agent.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "player/leader_fixture.hpp"
#include "workers/ai_ant_bot.hpp"
#include "workers/ai_manager.hpp"
#include "workers/ai_player_trigger.hpp"

namespace burrow_test {

class WorkerTest : public LeaderTest {
 protected:
  static constexpr platform::Vec3 kSellAt{-3, 0.5f, -4};

  WorkerTest() {
    platform::Object& ground = scene().create_object("Ground");
    ground.set_position({0, -0.5f, 0});
    ground.add_component<platform::Collider>(
        [](platform::Collider& c) { c.set_box({0, 0, 0}, {60, 1, 60}); });
  }

  // The level: sell place and `spawns` spawn points along x; then the nav mesh is built.
  burrow::LevelDetails& level(int spawns = 2, bool with_sell_place = true) {
    platform::Object& point = scene().create_object("SellPoint");
    point.set_position(kSellAt);
    platform::Object& place = scene().create_object("SellPlace");
    place.tag = "SellCabin";
    place.set_position(kSellAt);
    place.add_component<platform::Collider>([](platform::Collider& c) {
      c.set_box({0, 0, 0}, {2.6f, 1, 2.6f});
      c.set_trigger(true);
    });
    auto& details = scene().create_object("Level").add_component<burrow::LevelDetails>(
        [&](burrow::LevelDetails& d) {
          if (with_sell_place) d.SellArea = {&point};
          for (int i = 0; i < spawns; ++i) {
            platform::Object& s = scene().create_object("WorkerSpawn");
            s.set_position({static_cast<float>(i) * 1.5f - 6, 0, -8});
            d.aiBotInstTrans.emplace_back(&s);
          }
        });
    const platform::NavBuildResult built = scene().system<platform::NavMesh>()->rescan();
    EXPECT_TRUE(built.ok) << built.message;
    return details;
  }

  // Worker upgrades: workers, speed, delay, stack at their starting values.
  burrow::AIPowerSettings& power_settings(int workers, float speed = 4, float delay = 0.2f,
                                          float stack = 0) {
    return scene().create_object("AIPowerSettings").add_component<burrow::AIPowerSettings>(
        [&](burrow::AIPowerSettings& p) {
          p.startingAntWorkerCount = workers;
          p.startingAntSpeedCount = speed;
          p.startingAntDelayCount = delay;
          p.startingAntStackCount = stack;
          p.startingPriceAntSpeed = 100;
          p.startingPriceAntWorker = 100;
          p.maxAntSpeedCount = 10;
          p.AntSpeed = {{"", -1, 50, 1.5f}};
          p.AntWorker = {{"", -1, 50, 1}};
        });
  }

  // The leader, standing far from everything, with its sell pile.
  burrow::PlayerController3D& far_leader() {
    power(1, 2, 6, 10);
    return leader({20, 0, 20}, [&](burrow::PlayerController3D& l) {
      l.CubeSellBag = &scene().create_object("CubeSellBag");
    });
  }

  // A worker template collecting `fruit`, carrying `capacity`; `configure` changes it further.
  platform::Object& worker_template(const std::string& fruit = "Apple", float capacity = 3,
                                    const std::function<void(platform::Object&)>& configure = {}) {
    platform::Object& copy = scene().create_template("WorkerCopy");
    copy.add_component<burrow::ItemDummy>();
    copy.add_component<platform::MeshRenderer>();

    platform::Object& t = scene().create_template("Worker");
    platform::NavAgent* agent = nullptr;
    if (with_agent_)
      agent = &t.add_component<platform::NavAgent>([](platform::NavAgent& a) { a.max_speed = 4; });
    auto& body = t.add_component<platform::Rigidbody>([](platform::Rigidbody& b) { b.is_kinematic = true; });
    t.add_component<platform::Collider>([](platform::Collider& c) {
      c.set_sphere({0, 0.25f, 0}, 0.35f);
      c.set_trigger(true);
    });
    platform::Object& stack = scene().create_object("StackParent", &t);
    stack.set_local_position({0, 0.6f, 0});
    auto& bot = t.add_component<burrow::AiAntBot>([&](burrow::AiAntBot& b) {
      b.Tag = fruit;
      b.stacksCapacity = capacity;
      b.CubeDummy = &copy;
      b.StackParent = &stack;
      b.path = agent;
      b.rb = &body;
    });
    platform::Object& sensor = scene().create_object("SellSensor", &t);
    sensor.add_component<burrow::aiPlayerTrigger>([&](burrow::aiPlayerTrigger& s) { s.aiAnt = &bot; });
    sensor.add_component<platform::Collider>([](platform::Collider& c) {
      c.set_sphere({0, 0.25f, 0}, 0.3f);
      c.set_trigger(true);
    });
    sensor.add_component<platform::Rigidbody>([](platform::Rigidbody& b) { b.is_kinematic = true; });
    if (configure) configure(t);
    return t;
  }

  // A worker copied from `original` at `at`, as a fruit cabin makes one (not in the manager's list).
  burrow::AiAntBot& worker(const platform::Object& original, platform::Vec3 at,
                           platform::Object* end_place = nullptr) {
    platform::Object& o = scene().instantiate(original, at, platform::Quat(1, 0, 0, 0));
    auto* bot = o.get_component<burrow::AiAntBot>();
    EXPECT_NE(bot, nullptr);
    if (end_place) bot->EndPlace = end_place;
    return *bot;
  }

  burrow::AIManager& manager(platform::Object& original) {
    return scene().create_object("AIManager").add_component<burrow::AIManager>(
        [&](burrow::AIManager& m) { m.BotTemplate = &original; });
  }

  // An apple cube at `at`, registered once its 0.4 s have passed.
  platform::Object& apple(platform::Vec3 at, float price = 1) {
    return cube(at, "Item1", price);
  }

  // The warnings about workers logged so far, one a line, and their number.
  [[nodiscard]] std::string warning_texts() const {
    std::string out;
    for (const auto& line : log_)
      if (is_worker_warning(line)) out += line.text + "\n";
    return out;
  }
  [[nodiscard]] int warnings() const {
    int n = 0;
    for (const auto& line : log_) n += is_worker_warning(line) ? 1 : 0;
    return n;
  }
  static bool is_worker_warning(const platform::LogLine& line) {
    return line.level == platform::LogLevel::Warning &&
           (line.text.find("worker") != std::string::npos ||
            line.text.find("AIManager") != std::string::npos);
  }

  bool with_agent_ = true;  // worker_template gives the worker its path agent

  static float flat_distance(platform::Vec3 a, platform::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
  }
};

}  // namespace burrow_test
