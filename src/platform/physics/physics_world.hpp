#pragma once
// The physics world: every enabled collider and rigid body of the scene, simulated in fixed ticks.
// Add it to the scene before any collider wakes:
//
//   scene.add_system<PhysicsWorld>();
//
// Each physics tick (after every fixed_update) it
//   1. re-reads the layer table and the rigid bodies' settings;
//   2. moves the colliders whose objects moved (a static collider's object tells the world when
//      it moves, so unmoved statics cost nothing; the others cost one version check);
//   3. steps the simulation once by the fixed step;
//   4. writes the dynamic bodies' poses and velocities back to their objects;
//   5. turns the touching pairs into contact events and delivers them (see PhysicsContacts).
//
// Which pairs exist: two colliders on the same object never pair, nor do two static ones, nor
// layers the table keeps apart. A trigger pairs with any collider when either side has a body
// (kinematic counts); two solid colliders pair only when one of them is dynamic.

#include <cstdint>
#include <memory>

#include "platform/math/math.hpp"
#include "platform/physics/layers.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

class Collider;
class Rigidbody;

struct PhysicsSettings {
  Vec3 gravity{0, -9.81f, 0};    // [m/s²]
  float contact_offset = 0.01f;  // solid colliders this close count as touching [m] [>= 0]
  float hull_margin = 0.01f;     // rounding the solver keeps around hulls and meshes [m] [> 0]
  int solver_iterations = 10;    // more is stiffer stacking, slower ticks [> 0]
};

class PhysicsWorld : public FrameSystem {
 public:
  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  void physics_step(float fixed_step) override;

  // Changes take effect at the next tick.
  [[nodiscard]] CollisionLayers& layers() noexcept;
  [[nodiscard]] const PhysicsSettings& settings() const noexcept;
  void set_gravity(Vec3 gravity);

  // What the world holds, for tests, benchmarks and the debug overlay.
  [[nodiscard]] std::size_t collider_count() const noexcept;  // in the simulation
  [[nodiscard]] std::size_t body_count() const noexcept;
  [[nodiscard]] std::size_t contact_count() const noexcept;  // touching pairs after the last tick
  [[nodiscard]] std::int64_t tick_count() const noexcept;

 private:
  struct Impl;
  friend class Collider;
  friend class Rigidbody;

  void add(Collider& collider);
  void remove(Collider& collider);
  void reshape(Collider& collider);
  void add(Rigidbody& body);
  void remove(Rigidbody& body);
  [[nodiscard]] bool sleeping(const Rigidbody& body) const;
  void wake(Rigidbody& body);

  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
