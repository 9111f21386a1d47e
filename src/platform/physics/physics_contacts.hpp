#pragma once
// Contact events. After each physics tick the world hands over the pairs of colliders that touch;
// this compares them with the previous tick's pairs and delivers, to every enabled behaviour on
// the object of each side (with the other side's collider):
//   - trigger pairs: on_trigger_enter on the first tick, on_trigger_stay on every later tick they
//     still overlap, on_trigger_exit on the tick they stop;
//   - solid pairs: on_collision_enter on the first tick they touch.
// A collider that leaves the world (disabled, deactivated or destroyed) ends its trigger pairs at
// once: the other side hears the exit, and so does its own side unless its object is being
// deactivated or destroyed. An object marked for destruction takes part in no contact from the
// next tick on (its pairs exit then) and hears nothing.
//
// Handlers may move, disable, destroy or create colliders while events are delivered: every event
// is checked again before each call, and one whose pair ended meanwhile is dropped.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/collision.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"

namespace platform {

class Collider;

// Two colliders touching after a tick.
struct TouchingPair {
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool trigger = false;
  Vec3 velocity_a{0, 0, 0};  // before the tick [m/s]
  Vec3 velocity_b{0, 0, 0};
  std::array<ContactPoint, Collision::kMaxContacts> points;  // normals from b towards a
  int point_count = 0;
  std::uint64_t serial_a = 0;  // the sides' sim serials, set by PhysicsContacts::update
  std::uint64_t serial_b = 0;
};

class PhysicsContacts {
 public:
  // Replaces the last tick's pairs by `touching` (any order; a pair listed twice counts once, as
  // listed first) and delivers the events. Puts each pair's sides in sim serial order.
  void update(std::vector<TouchingPair>& touching);

  // The trigger pairs `collider` had, as exits to deliver once it is out of the world.
  struct Exit {
    Ref<Collider> leaving;
    Ref<Collider> other;
  };
  // Takes `collider`'s pairs out of the list (call while it is still registered).
  void detach(Collider& collider, std::vector<Exit>& exits);
  static void deliver_exits(const std::vector<Exit>& exits);

  [[nodiscard]] std::size_t pair_count() const noexcept { return current_.size(); }

 private:
  enum class Kind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  struct Pair {
    std::uint64_t serial_a = 0;  // serial_a < serial_b
    std::uint64_t serial_b = 0;
    Collider* a = nullptr;  // alive while the pair is listed: leaving the world detaches it
    Collider* b = nullptr;
    bool trigger = false;
  };
  struct Event {
    Kind kind;
    Ref<Collider> a;
    Ref<Collider> b;
    std::uint64_t serial_a;
    std::uint64_t serial_b;
    std::size_t touch;  // a collision's points in touches_
  };
  static constexpr std::size_t kNoTouch = ~std::size_t{0};

  void deliver(const Event& e);
  [[nodiscard]] static Behaviour::Hook hook_of(Kind kind);
  [[nodiscard]] bool enter_pending(std::uint64_t serial_a, std::uint64_t serial_b) const;

  std::vector<Pair> current_;
  std::vector<Pair> next_;
  std::vector<Event> events_;
  std::vector<TouchingPair> touches_;  // the points of this tick's collision events
  struct Listed {                      // a pair's key beside it, so sorting reads no pair
    std::uint64_t serial_a;
    std::uint64_t serial_b;
    bool trigger;
    std::size_t index;  // in the list handed in
  };
  std::vector<Listed> order_;   // this tick's pairs by key
  std::size_t delivering_ = 0;  // events_ before this index have been delivered
};

}  // namespace platform
