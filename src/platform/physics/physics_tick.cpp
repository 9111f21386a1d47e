// One physics tick: following the objects that moved, the step, the write-back and the touching
// pairs it hands to the contacts.
#include <btBulletDynamicsCommon.h>

#include <bit>

#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_contacts.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/physics_world_internal.hpp"
#include "platform/scene/frame_profile.hpp"
#include "platform/scene/object.hpp"

namespace platform {

void PhysicsWorld::physics_step(float fixed_step) {
  PhaseScope phase(FramePhase::Physics);
  Impl& m = *impl_;
  ++m.ticks;
  if (m.layers.version() != m.layers_seen) {
    m.layers_seen = m.layers.version();
    // Statics pair only with bodies, so re-adding every body finds every pair again.
    for (auto& p : m.colliders)
      if (p->role != ColliderRole::Static) m.refilter(*p);
  }
  for (std::size_t i = 0; i < m.bodies.size(); ++i) m.apply_body_settings(*m.bodies[i]);
  const std::uint64_t layer_changes = ObjectLayer::changes();
  const bool any_layer_changed = layer_changes != m.layer_changes_seen;
  m.layer_changes_seen = layer_changes;
  for (Object* o : m.moved_statics) {
    o->unqueue_transform();
    Impl::for_each_proxy(*o, [&](ColliderProxy& p) {
      m.watches[p.index].moved = true;
      m.mark_followed(p.index);
    });
  }
  m.moved_statics.clear();
  // In collider order, as ever: the order things reach Bullet decides its results. The bits
  // pass over the still statics, most of the list, without touching them.
  auto follow = [&m](std::size_t i) {
    Impl::Watch& w = m.watches[i];
    w.moved = false;
    if (w.object->transform_version() != w.version || w.object->layer != w.layer) m.sync(*w.proxy);
    m.mark_followed(i);
  };
  if (any_layer_changed) {
    for (std::size_t i = 0; i < m.watches.size(); ++i) follow(i);
  } else {
    // The word is read afresh at each step: a sync may change what a later watch needs.
    for (std::size_t i = 0; i < m.watches.size();) {
      const std::size_t k = i / 64;
      const std::uint64_t bits = m.followed[k] & (~std::uint64_t{0} << (i % 64));
      if (bits == 0) {
        i = (k + 1) * 64;
        continue;
      }
      i = k * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      follow(i++);
    }
  }
  for (auto& b : m.bodies) {
    if (b->kinematic || !b->primary || !b->primary->in_bullet) continue;
    b->contact_velocity =
        from_bt(static_cast<btRigidBody*>(b->primary->bt.get())->getLinearVelocity());
  }

  m.forget_trigger_points();
  {
    // One step of exactly the fixed tick: the scene does the accumulating.
    PhaseScope step(FramePhase::PhysicsStep);
    m.world.stepSimulation(fixed_step, 0, fixed_step);
  }

  for (auto& b : m.bodies) m.write_back(*b);
  m.collect_touching();
  PhaseScope contacts(FramePhase::Contacts);
  m.contacts.update(m.touching);
}

// Follows the object: pose, scale and layer.
void PhysicsWorld::Impl::sync(ColliderProxy& p) {
  Object& o = *p.object;
  const int layer = clamp_layer(o.layer);
  const Vec3 scale = o.lossy_scale();
  if (!p.in_bullet || scale != p.scale) {
    // Nothing to move, or the shape itself changes: a zero scale, a bad pose that is good
    // again and a new scale all start over.
    if (p.in_bullet && p.role == ColliderRole::Static) wake_around(p);
    build(p);
    return;
  }
  seen(p);
  btTransform pose;
  if (!pose_of(p, scale, pose)) {
    if (!p.bad_pose_reported) {
      p.bad_pose_reported = true;
      log_error(name_of(*p.collider) + ": its object's position or rotation is not a number");
    }
    return;
  }
  if (p.role == ColliderRole::Static) wake_around(p);
  p.bt->setWorldTransform(pose);
  if (p.role == ColliderRole::Primary && dynamic(p)) {
    // Put there by the game: a teleport that keeps the velocity.
    auto* body = static_cast<btRigidBody*>(p.bt.get());
    body->setInterpolationWorldTransform(pose);
    body->activate(true);
  }
  if (layer != p.layer) {
    p.layer = layer;
    refilter(p);
  } else if (p.role == ColliderRole::Static) {
    world.updateSingleAabb(p.bt.get());  // moving bodies get theirs every step
  }
  if (p.role == ColliderRole::Static) wake_around(p);
}

void PhysicsWorld::Impl::write_back(BodyProxy& b) {
  ColliderProxy* p = b.primary;
  if (!p || !p->in_bullet) return;
  auto* body = static_cast<btRigidBody*>(p->bt.get());
  if (b.kinematic) {
    // Bullet derives a kinematic body's velocity from how far it was moved.
    b.contact_velocity = from_bt(body->getLinearVelocity());
    return;
  }
  if (!body->isActive()) {
    b.contact_velocity = Vec3(0);
    return;
  }
  const btTransform& t = body->getWorldTransform();
  const Quat rotation = from_bt(t.getRotation());
  Vec3 position = from_bt(t.getOrigin());
  if (is_primitive(p->collider->shape())) position -= rotation * (p->collider->center() * p->scale);
  Object& o = *b.object;
  o.set_position_and_rotation(position, rotation);
  seen(*p);
  b.velocity = b.rb->velocity = from_bt(body->getLinearVelocity());
  b.angular_velocity = b.rb->angular_velocity = from_bt(body->getAngularVelocity());
}

// Trigger manifolds keep points from earlier ticks; one whose normal faces away from the motion
// only gets deeper as a body passes through, so the pair would never end. Nothing solves
// trigger contacts, so start each tick afresh wherever the pair is tested again (a sleeping
// pair is not, and keeps its points).
void PhysicsWorld::Impl::forget_trigger_points() {
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (m->getNumContacts() == 0) continue;
    if (a->hasContactResponse() && b->hasContactResponse()) continue;
    if (a->isActive() || b->isActive()) m->clearManifold();
  }
}

void PhysicsWorld::Impl::collect_touching() {
  touching.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    const ColliderProxy* a = proxy_of(m->getBody0());
    const ColliderProxy* b = proxy_of(m->getBody1());
    if (!a || !b) continue;
    const bool trigger = a->trigger || b->trigger;
    // A trigger needs a real overlap; solids are touching within the contact offset.
    const float limit = trigger ? 0.f : settings.contact_offset;
    // Pairs formed under old rules (a body turned kinematic this tick) linger in the
    // broadphase until its next clean-up: judge them by the rules of now.
    if (!should_pair(*a, *b, layers)) continue;
    if (a->object->destroy_pending() || b->object->destroy_pending()) continue;
    TouchingPair& t = touching.emplace_back();
    t.point_count = 0;
    for (int k = 0; k < count && t.point_count < Collision::kMaxContacts; ++k) {
      const btManifoldPoint& cp = m->getContactPoint(k);
      if (cp.getDistance() > limit) continue;
      ContactPoint& out = t.points[t.point_count++];
      out.point = from_bt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
      out.normal = from_bt(cp.m_normalWorldOnB);  // from b towards a
      out.separation = cp.getDistance();
    }
    if (t.point_count == 0) {
      touching.pop_back();
      continue;
    }
    t.a = a->collider;
    t.b = b->collider;
    t.trigger = trigger;
    t.velocity_a = a->body ? a->body->contact_velocity : Vec3(0);
    t.velocity_b = b->body ? b->body->contact_velocity : Vec3(0);
  }
}

}  // namespace platform
