#pragma once
// A scene with a field registry (the engine's and the game's types plus a probe behaviour that
// has a field of every supported kind) and a Resources service on the fixture assets in
// tests/data/assets.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/fader.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/scene_dump.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/scene/singleton.hpp"
#include "support/scene_fixture.hpp"

namespace burrow_test {

enum class Mood { Calm = 0, Busy = 1, Angry = 5 };

// A step-table row with a ref inside, as the game's tables and screen records have.
struct ProbeRow {
  std::string About;
  int afterLevelIndex = 0;
  platform::Ref<platform::Object> Target;
};

struct NeedyRow {
  platform::Ref<platform::Object> Target;
};

struct Other : platform::Behaviour {
  int value = 0;
};

struct Probe : platform::Behaviour {
  bool flag = false;
  int count = 0;
  std::int16_t small = 0;
  float speed = 0;
  double precise = 0;
  std::string label;
  Mood mood = Mood::Calm;
  platform::Vec2 v2{0, 0};
  platform::Vec3 v3{0, 0, 0};
  platform::Vec4 v4{0, 0, 0, 0};
  platform::Quat turn{1, 0, 0, 0};
  platform::Color tint;
  platform::AnimationCurve curve;
  std::vector<int> numbers;
  std::vector<ProbeRow> rows;
  ProbeRow single;
  platform::Ref<platform::Object> target;
  platform::Ref<Other> other;
  std::vector<platform::Ref<platform::Object>> targets;

  // What awake saw: fields are in place before it, refs too.
  int awakes = 0;
  int count_at_awake = -1;
  bool target_at_awake = false;

 protected:
  void awake() override {
    ++awakes;
    count_at_awake = count;
    target_at_awake = static_cast<bool>(target);
  }
};

// A behaviour that cannot work without its table and its target; its row needs its target too.
// A manager written the way the game writes them: the first one made is the instance.
struct Warden : platform::Behaviour {
  static inline platform::Ref<Warden> Instance;
  int state = 0;  // 1 once Start has run
  Mood mood = Mood::Calm;
  platform::Ref<platform::Object> screen;
  void Start() { state = 1; }

 protected:
  void awake() override { platform::claim_instance(Instance, *this); }
};

struct Needy : platform::Behaviour {
  std::vector<ProbeRow> table;
  platform::Ref<platform::Object> target;
  NeedyRow row;
  int spare = 0;
};

// Numbers with ranges, in a row and on a grid whose cells have a budget.
struct RangedRow {
  int price = 0;
};

struct Ranged : platform::Behaviour {
  int count = 1;
  float size = 1;
  platform::Vec3 offset{0, 0, 0};
  std::vector<int> steps;
  std::vector<RangedRow> prices;
  int columns = 5;
  int rows = 5;
};

inline void register_probe_types(platform::TypeRegistry& r) {
  // The tags the test files use; the game has its own table.
  r.set_tags({"Player", "Ant", "Item1"});
  r.structure<RangedRow>("RangedRow").field("price", &RangedRow::price).range(0, 100);
  r.behaviour<Ranged>("Ranged")
      .field("count", &Ranged::count)
      .range(1, 10)
      .field("size", &Ranged::size)
      .range(0.5, 2)
      .field("offset", &Ranged::offset)
      .range(-1, 1)
      .field("steps", &Ranged::steps)
      .range(0, 5)
      .field("prices", &Ranged::prices)
      .field("columns", &Ranged::columns)
      .range(1, 1000)
      .field("rows", &Ranged::rows)
      .range(1, 1000)
      .product_limit({"columns", "rows"}, 100, "cells");
  // An enum before the first type whose field names it.
  r.enumeration<Mood>("Mood", {{"Calm", Mood::Calm}, {"Busy", Mood::Busy}, {"Angry", Mood::Angry}});
  r.behaviour<Warden>("Warden")
      .field("state", &Warden::state)
      .field("mood", &Warden::mood)
      .field("screen", &Warden::screen)
      .operation("Start", &Warden::Start);
  r.structure<ProbeRow>("ProbeRow")
      .field("About", &ProbeRow::About)
      .field("afterLevelIndex", &ProbeRow::afterLevelIndex)
      .field("Target", &ProbeRow::Target);
  r.behaviour<Other>("Other").field("value", &Other::value);
  r.behaviour<Probe>("Probe")
      .field("flag", &Probe::flag)
      .field("count", &Probe::count)
      .field("small", &Probe::small)
      .field("speed", &Probe::speed)
      .field("precise", &Probe::precise)
      .field("label", &Probe::label)
      .field("mood", &Probe::mood)
      .field("v2", &Probe::v2)
      .field("v3", &Probe::v3)
      .field("v4", &Probe::v4)
      .field("turn", &Probe::turn)
      .field("tint", &Probe::tint)
      .field("curve", &Probe::curve)
      .field("numbers", &Probe::numbers)
      .field("rows", &Probe::rows)
      .field("single", &Probe::single)
      .field("target", &Probe::target)
      .field("other", &Probe::other)
      .field("targets", &Probe::targets);
  r.structure<NeedyRow>("NeedyRow").field("Target", &NeedyRow::Target).required();
  r.behaviour<Needy>("Needy")
      .field("table", &Needy::table)
      .required()
      .field("target", &Needy::target)
      .required()
      .field("row", &Needy::row)
      .field("spare", &Needy::spare);
}

inline std::filesystem::path fixture_assets() {
  return std::filesystem::path(BURROW_TEST_DATA) / "assets";
}

class DataTest : public SceneTest {
 protected:
  // The engine's types and the probes above; a test of another layer's types passes its own
  // registration instead of the probes.
  explicit DataTest(void (*other_types)(platform::TypeRegistry&) = nullptr) {
    platform::register_engine_types(registry_);
    if (other_types)
      other_types(registry_);
    else
      register_probe_types(registry_);
    registry_.install();
    resources_ = &scene().add_system<platform::Resources>(scene(), registry_, fixture_assets());
  }
  // The scene goes first: it may still copy or name components while it tears down.
  void TearDown() override { SceneTest::TearDown(); }

  platform::TypeRegistry& registry() { return registry_; }
  platform::Resources& resources() { return *resources_; }

  platform::LoadResult load(const std::string& text, const std::string& name = "test.json") {
    return resources_->load_text(text, name);
  }
  // Loads a one-object scene whose object has these components (a JSON array's insides).
  platform::LoadResult load_components(const std::string& components) {
    return load(R"({"objects": [{"name": "A", "id": "a", "components": [)" + components + "]}]}");
  }

  // The objects a load made, written back as a scene file.
  std::string dump_of(const platform::LoadResult& r) {
    std::vector<const platform::Object*> roots(r.roots.begin(), r.roots.end());
    return platform::dump_objects(roots, registry_, resources_);
  }

  [[nodiscard]] std::vector<std::string> error_lines(const platform::LoadResult& r) const {
    std::vector<std::string> out;
    for (const auto& e : r.errors) out.push_back(e.text());
    return out;
  }
  [[nodiscard]] std::size_t live_objects() const {
    std::size_t n = 0;
    for (const auto& o : scene_const().objects())
      if (!o->is_template()) ++n;
    return n;
  }
  [[nodiscard]] const platform::Scene& scene_const() const {
    return *platform::Scene::current();
  }

 private:
  platform::TypeRegistry registry_;
  platform::Resources* resources_ = nullptr;
};

}  // namespace burrow_test
