/*
 * Lets physics tests build a small scene in code, step it, and read back the contacts an object
 * heard. The fixture's constructor adds the physics world to the scene before a test body runs;
 * the helpers then hang colliders, bodies and logs on named objects, and stepping the scene drives
 * the callbacks. Log records and tick_count() read the same tick counter of the current clock, so
 * a test can compare the two directly.
 */
#pragma once
// A scene with a physics world, helpers that build colliders and bodies, and a behaviour that
// writes down every contact event its object hears.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/time/clock.hpp"
#include "support/scene_fixture.hpp"

namespace burrow_test {

struct ContactEvent {
  std::string kind;   // "enter", "stay", "exit", "collision"
  std::string other;  // the other collider's object
  std::int64_t tick;  // physics ticks run when it came
  friend bool operator==(const ContactEvent&, const ContactEvent&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const ContactEvent& e) {
  return os << e.kind << "(" << e.other << ")@" << e.tick;
}

class ContactLog : public platform::Behaviour {
 public:
  std::vector<ContactEvent> events;
  std::vector<platform::Collision> collisions;
  std::function<void(platform::Collider&)> on_enter;  // runs after the enter is written down

  // An empty other, which is the default, matches contacts with any object: count("enter") totals
  // all enters, while count("enter", "head") takes just those with objects named head.
  [[nodiscard]] long count(const std::string& kind, const std::string& other = {}) const {
    return std::count_if(events.begin(), events.end(), [&](const ContactEvent& e) {
      return e.kind == kind && (other.empty() || e.other == other);
    });
  }

 protected:
  void on_trigger_enter(platform::Collider& o) override {
    note("enter", o);
    // Calling an empty std::function throws, so a log without a hook must skip this step.
    if (on_enter) on_enter(o);
  }
  void on_trigger_stay(platform::Collider& o) override { note("stay", o); }
  void on_trigger_exit(platform::Collider& o) override { note("exit", o); }
  void on_collision_enter(const platform::Collision& c) override {
    // Each collision goes into both lists in the same order, so the nth "collision" event belongs
    // to collisions[n].
    note("collision", *c.collider);
    collisions.push_back(c);
  }

 private:
  void note(const char* kind, platform::Collider& o) {
    // Name and tick are copied at the moment of contact, so a record stays as it was if the other
    // object is later renamed or destroyed.
    events.push_back({kind, o.object().name, platform::Clock::current()->physics_ticks});
  }
};

class PhysicsTest : public SceneTest {
 protected:
  PhysicsTest() : world(scene().add_system<platform::PhysicsWorld>()) {}

  // One frame of exactly one physics tick.
  void ticks(int n) {
    for (int i = 0; i < n; ++i) scene().step(0.02);
  }
  [[nodiscard]] std::int64_t tick_count() const { return platform::Clock::current()->physics_ticks; }

  platform::Object& object(const std::string& name, platform::Vec3 at) {
    platform::Object& o = scene().create_object(name);
    o.set_position(at);
    return o;
  }
  platform::Collider& box(platform::Object& o, platform::Vec3 size, bool trigger = false) {
    return o.add_component<platform::Collider>([&](platform::Collider& c) {
      c.set_box({0, 0, 0}, size);
      c.set_trigger(trigger);
    });
  }
  platform::Collider& sphere(platform::Object& o, float radius, bool trigger = false) {
    return o.add_component<platform::Collider>([&](platform::Collider& c) {
      c.set_sphere({0, 0, 0}, radius);
      c.set_trigger(trigger);
    });
  }
  platform::Rigidbody& body(platform::Object& o, bool kinematic, bool gravity = true) {
    return o.add_component<platform::Rigidbody>([&](platform::Rigidbody& b) {
      b.is_kinematic = kinematic;
      b.use_gravity = gravity;
    });
  }
  ContactLog& log(platform::Object& o) { return o.add_component<ContactLog>(); }

  // Counts the Error lines in the log kept by the base fixture; lines of other levels do not add
  // to it.
  [[nodiscard]] long errors() const {
    return std::count_if(log_.begin(), log_.end(),
                         [](const platform::LogLine& l) { return l.level == platform::LogLevel::Error; });
  }

  platform::PhysicsWorld& world;
};

}  // namespace burrow_test
