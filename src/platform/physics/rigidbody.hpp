#pragma once
// A rigid body makes the colliders on its object move: dynamic bodies fall and are pushed by the
// simulation, kinematic ones go where their object is put and push dynamic ones out of the way.
//
// The fields are read at the start of every physics tick, so any of them may change at any time
// (the leader ant turns kinematic whenever it stands still). After a tick a dynamic body's object
// holds its new pose and `velocity` its new velocity.
//
// The body moves with one collider of its object: the first enabled solid one (or, when there is
// none, the first trigger). The object's other colliders follow it and report contacts as part of
// the body, but only that one pushes back.

#include <string_view>

#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"

namespace platform {

class PhysicsWorld;
struct BodyProxy;

class Rigidbody final : public Component {
 public:
  float mass = 1;                // kg [> 0]; dynamic bodies only
  bool is_kinematic = false;     // moved only by its object's transform; never falls
  bool use_gravity = true;       // dynamic bodies fall with the world's gravity
  bool freeze_rotation = false;  // the simulation never turns it (ants stay upright)
  Vec3 velocity{0, 0, 0};        // [m/s]; set it to change a dynamic body's motion
  Vec3 angular_velocity{0, 0, 0};  // [rad/s], world axes
  float linear_damping = 0;        // [0, 1] share of velocity lost per second
  float angular_damping = 0.05f;   // [0, 1] share of spin lost per second

  Rigidbody() = default;
  // Same settings; not in any world until its own on_enable.
  Rigidbody(const Rigidbody&) = default;
  ~Rigidbody() override;

  // Pushes for the next tick only [N]; dynamic bodies.
  void add_force(Vec3 force);
  // Changes the velocity by impulse / mass at the next tick [N·s]; dynamic bodies.
  void add_impulse(Vec3 impulse);
  // A dynamic body at rest is put to sleep and costs almost nothing until something touches it.
  [[nodiscard]] bool sleeping() const;
  void wake_up();

 protected:
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend class PhysicsWorld;
  void leave_world();

  NotCopied<Vec3> pending_force_;    // zero
  NotCopied<Vec3> pending_impulse_;  // zero
  // Runtime state owned by the world.
  NotCopied<PhysicsWorld*> world_;
  NotCopied<BodyProxy*> proxy_;
};

}  // namespace platform
