// A Rigidbody's Bullet side: its body's mass, flags and velocities, and which of its object's
// colliders carries it.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/physics_world_internal.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/object.hpp"

namespace platform {

// Applies the Rigidbody's settings to its primary collider's body and puts it in the world.
void PhysicsWorld::Impl::configure_body(ColliderProxy& p) {
  BodyProxy& b = *p.body;
  Rigidbody& rb = *b.rb;
  auto* body = static_cast<btRigidBody*>(p.bt.get());
  // Out of the world before anything changes, and back in through link at the end: Bullet looks at
  // a body's static and kinematic flags when it is added, so they must be settled by then.
  unlink(p);
  // From here on `b` holds the values last given to Bullet. apply_body_settings compares the
  // Rigidbody with them to find what the game has changed.
  b.kinematic = rb.is_kinematic;
  b.mass = valid_mass(b);
  b.gravity = rb.use_gravity;
  b.freeze_rotation = rb.freeze_rotation;
  b.linear_damping = std::clamp(rb.linear_damping, 0.f, 1.f);
  b.angular_damping = std::clamp(rb.angular_damping, 0.f, 1.f);
  int flags = body->getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (b.kinematic) {
    // A mass of 0 makes Bullet set the static flag by itself, so the collision flags are written
    // after it; the other way round the body would end up both static and kinematic.
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(DISABLE_DEACTIVATION);
    // It stops: turned dynamic again it starts at rest unless the game says otherwise.
    rb.velocity = rb.angular_velocity = b.velocity = b.angular_velocity = Vec3(0);
  } else {
    btVector3 inertia(0, 0, 0);
    p.shape->calculateLocalInertia(b.mass, inertia);
    body->setCollisionFlags(flags);
    body->setMassProps(b.mass, inertia);
    body->updateInertiaTensor();
    // A bad velocity starts the body at rest but stays in the Rigidbody; the next push_vector
    // reports it and puts the stored zero back.
    b.velocity = finite(rb.velocity) ? rb.velocity : Vec3(0);
    b.angular_velocity = finite(rb.angular_velocity) ? rb.angular_velocity : Vec3(0);
    body->setLinearVelocity(to_bt(b.velocity));
    body->setAngularVelocity(to_bt(b.angular_velocity));
    // Forced because plain setActivationState does not leave DISABLE_DEACTIVATION, which a
    // kinematic spell has set.
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0);
  }
  body->setDamping(b.linear_damping, b.angular_damping);
  body->setAngularFactor(b.freeze_rotation ? 0.f : 1.f);
  const int no_world_gravity = BT_DISABLE_WORLD_GRAVITY;
  body->setFlags(b.gravity ? body->getFlags() & ~no_world_gravity
                           : body->getFlags() | no_world_gravity);
  link(p);
  // addRigidBody gave it the world's gravity unless told not to.
  if (!b.gravity) body->setGravity(btVector3(0, 0, 0));
}

// Returns 1 for a mass that is NaN, infinite, 0 or negative, and leaves the Rigidbody's own field
// alone. A mass of -5 therefore differs from the stored 1 on each tick and comes through here
// again; `reported` keeps that to one log line.
float PhysicsWorld::Impl::valid_mass(BodyProxy& b) {
  const float m = b.rb->mass;
  if (std::isfinite(m) && m > 0) return m;
  if (!b.reported) {
    b.reported = true;
    log_error("Rigidbody on '" + b.object->name + "': mass must be above 0; using 1 kg");
  }
  return 1;
}

// Picks the body's own collider (the first solid one, else the first trigger) and rebuilds the
// object's colliders whose part changed.
void PhysicsWorld::Impl::assign_roles(Object& object, BodyProxy* body) {
  if (body) {
    ColliderProxy* solid = nullptr;
    ColliderProxy* trigger = nullptr;
    for_each_proxy(object, [&](ColliderProxy& p) {
      const Collider& c = *p.collider;
      // Neither can carry the body: an empty collider has no shape, and build refuses a triangle
      // mesh on a moving object. If nothing else is left, `primary` becomes null and
      // apply_body_settings throws pending forces away.
      if (c.empty() || c.shape() == ColliderShape::TriangleMesh) return;
      if (!c.is_trigger() && !solid) solid = &p;
      if (c.is_trigger() && !trigger) trigger = &p;
    });
    body->primary = solid ? solid : trigger;
  }
  for_each_proxy(object, [&](ColliderProxy& p) {
    p.body = body;
    // A collider without a collision object is tried again even if its role is the same, since an
    // earlier build may have stopped at an empty shape, a zero scale or a bad pose.
    if (role_of(p) != p.role || !p.bt) build(p);
  });
}

// A field the game wrote since the last tick goes to the simulation; a NaN is refused.
template <class Set>
void PhysicsWorld::Impl::push_vector(BodyProxy& b, Vec3& field, Vec3& synced, const char* what,
                                     Set&& set) {
  // NaN equals nothing, itself included, so a bad value always gets past this test to the check
  // below. Restoring the field there makes the next tick compare equal, which gives one log line
  // per bad write.
  if (field == synced) return;
  if (!finite(field)) {
    log_error("Rigidbody on '" + b.object->name + "': " + what + " is not a number; ignored");
    field = synced;
    return;
  }
  synced = field;
  set(field);
  // Setting a velocity does not wake a sleeping body, so without this the write would have no
  // effect until something else woke it.
  static_cast<btRigidBody*>(b.primary->bt.get())->activate(true);
}

void PhysicsWorld::Impl::apply_body_settings(BodyProxy& b) {
  Rigidbody& rb = *b.rb;
  ColliderProxy* p = b.primary;
  if (!p || !p->in_bullet) {
    rb.pending_force_ = rb.pending_impulse_ = Vec3(0);  // nothing to push
    return;
  }
  auto* body = static_cast<btRigidBody*>(p->bt.get());
  if (rb.is_kinematic != b.kinematic) {
    configure_body(*p);
    for_each_proxy(*b.object, [&](ColliderProxy& other) {
      if (&other != p) refilter(other);
    });
  }
  if (b.kinematic) {
    // Dropped, not saved up: a push given while kinematic must not go off when the body turns
    // dynamic.
    rb.pending_force_ = rb.pending_impulse_ = Vec3(0);
    return;
  }
  if (rb.mass != b.mass) {
    b.mass = valid_mass(b);
    btVector3 inertia(0, 0, 0);
    p->shape->calculateLocalInertia(b.mass, inertia);
    body->setMassProps(b.mass, inertia);
    body->updateInertiaTensor();
  }
  if (rb.use_gravity != b.gravity) {
    b.gravity = rb.use_gravity;
    const int no_world_gravity = BT_DISABLE_WORLD_GRAVITY;
    body->setFlags(b.gravity ? body->getFlags() & ~no_world_gravity
                             : body->getFlags() | no_world_gravity);
    // The flag only governs what the world hands out later, so the gravity the body already
    // carries is replaced by hand.
    body->setGravity(b.gravity ? world.getGravity() : btVector3(0, 0, 0));
    body->activate(true);
  }
  if (rb.freeze_rotation != b.freeze_rotation) {
    b.freeze_rotation = rb.freeze_rotation;
    body->setAngularFactor(b.freeze_rotation ? 0.f : 1.f);
    // The angular factor scales only turning that is added later; spin the body already has would
    // go on.
    if (b.freeze_rotation) body->setAngularVelocity(btVector3(0, 0, 0));
  }
  if (rb.linear_damping != b.linear_damping || rb.angular_damping != b.angular_damping) {
    b.linear_damping = std::clamp(rb.linear_damping, 0.f, 1.f);
    b.angular_damping = std::clamp(rb.angular_damping, 0.f, 1.f);
    body->setDamping(b.linear_damping, b.angular_damping);
  }
  push_vector(b, rb.velocity, b.velocity, "velocity",
              [&](Vec3 v) { body->setLinearVelocity(to_bt(v)); });
  push_vector(b, rb.angular_velocity, b.angular_velocity, "angular velocity",
              [&](Vec3 v) { body->setAngularVelocity(to_bt(v)); });
  // Comes after the velocity writes, which would overwrite it. An impulse changes velocity at
  // once: a written 3 m/s plus 10 N s along it on 2 kg gives 8 m/s. A force is only gathered here
  // and acts over the next step.
  if (rb.pending_impulse_ != Vec3(0)) body->applyCentralImpulse(to_bt(rb.pending_impulse_));
  if (rb.pending_force_ != Vec3(0)) body->applyCentralForce(to_bt(rb.pending_force_));
  if (rb.pending_impulse_ != Vec3(0) || rb.pending_force_ != Vec3(0)) body->activate(true);
  rb.pending_force_ = rb.pending_impulse_ = Vec3(0);
}

}  // namespace platform
