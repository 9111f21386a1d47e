// The physics world's own calls: setting up and tearing down, its settings and counts, and the
// colliders and bodies joining and leaving it.
#include "platform/physics/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_contacts.hpp"
#include "platform/physics/physics_world_internal.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/object.hpp"

namespace platform {

bool bullet_pool_installed();  // physics_memory.cpp

PhysicsWorld::Impl::Impl(const PhysicsSettings& s) : settings(s) {
  (void)bullet_pool_installed();
  world.setGravity(to_bt(s.gravity));
  // Otherwise every tick recomputes the bounds of all 10,000 soil cells; statics are updated
  // by hand when they move or change shape.
  world.setForceUpdateAllAabbs(false);
  // A setting of zero or less still gives the solver one iteration.
  world.getSolverInfo().m_numIterations = std::max(1, s.solver_iterations);
  // The callback reads the layer table through this pointer, so it is set before the filter is
  // handed to the pair cache.
  filter.layers = &layers;
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& p : colliders) {
    // The object may outlive the world, and must not go on writing to moved_statics, which dies
    // with it.
    p->object->queue_transform_changes(nullptr);
    // Bullet holds a plain pointer to the proxy's object, so it is taken out while the proxy still
    // owns it.
    unlink(*p);
    p->collider->proxy_ = nullptr;
    p->collider->world_ = nullptr;
    p->collider->sim_serial_ = 0;
    p->collider->contact_pairs_ = 0;
  }
  for (auto& b : bodies) {
    // With the links cut, a component that leaves after the world has gone finds no world to call.
    b->rb->proxy_ = nullptr;
    b->rb->world_ = nullptr;
  }
}

// --- in and out of the Bullet world -------------------------------------------------------------

void PhysicsWorld::Impl::link(ColliderProxy& p) {
  // A proxy without a Bullet object is passed over, and one already in is not added twice, which
  // keeps in_bullet_count exact.
  if (p.in_bullet || !p.bt) return;
  if (auto* body = btRigidBody::upcast(p.bt.get()))
    world.addRigidBody(body, 1, -1);  // the filter callback decides pairs, not group and mask
  else
    world.addCollisionObject(p.bt.get(), 1, -1);
  world.track(p.bt.get());
  p.in_bullet = true;
  ++in_bullet_count;
}

void PhysicsWorld::Impl::unlink(ColliderProxy& p) {
  if (!p.in_bullet) return;
  if (auto* body = btRigidBody::upcast(p.bt.get()))
    world.removeRigidBody(body);
  else
    world.removeCollisionObject(p.bt.get());
  world.untrack(p.bt.get());
  p.in_bullet = false;
  --in_bullet_count;
}

// An object whose last collider left is watched no more.
void PhysicsWorld::Impl::forget_moves_of(Object& object) {
  // for_each_proxy sees only colliders whose proxy_ is set, so the leaving collider must have lost
  // its own before this call.
  bool colliders_left = false;
  for_each_proxy(object, [&](ColliderProxy&) { colliders_left = true; });
  if (colliders_left) return;
  object.queue_transform_changes(nullptr);
  if (!object.transform_queued()) return;
  object.unqueue_transform();
  // The queued flag stands for a place on this list, so the find must succeed. Left here, the
  // pointer would be followed by the next tick even if the object had been destroyed.
  moved_statics.erase(std::find(moved_statics.begin(), moved_statics.end(), &object));
}

// Pairs are filtered when they form: re-adding an object makes the broadphase ask again.
void PhysicsWorld::Impl::refilter(ColliderProxy& p) {
  if (!p.in_bullet) return;
  unlink(p);
  link(p);
}

// --- PhysicsWorld ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : impl_(std::make_unique<Impl>(settings)) {}

// Defined here because the unique_ptr needs the complete Impl to delete it, and the public header
// only declares it.
PhysicsWorld::~PhysicsWorld() = default;

// Handing out the table itself is enough: physics_step compares its version and refilters the
// bodies' colliders after a change.
CollisionLayers& PhysicsWorld::layers() noexcept { return impl_->layers; }
const PhysicsSettings& PhysicsWorld::settings() const noexcept { return impl_->settings; }
// Counts what link() put into Bullet, so a collider with a proxy but no Bullet object is left out.
std::size_t PhysicsWorld::collider_count() const noexcept { return impl_->in_bullet_count; }
std::size_t PhysicsWorld::body_count() const noexcept { return impl_->bodies.size(); }
std::size_t PhysicsWorld::contact_count() const noexcept { return impl_->contacts.pair_count(); }
std::int64_t PhysicsWorld::tick_count() const noexcept { return impl_->ticks; }

void PhysicsWorld::set_gravity(Vec3 gravity) {
  // Refused before anything is stored, so settings() keeps the last good gravity.
  if (!finite(gravity)) {
    log_error("PhysicsWorld: gravity is not a number; ignored");
    return;
  }
  impl_->settings.gravity = gravity;
  impl_->world.setGravity(to_bt(gravity));  // bodies without gravity keep none
  for (auto& b : impl_->bodies)
    if (b->primary && b->primary->in_bullet)
      static_cast<btRigidBody*>(b->primary->bt.get())->activate(true);
}

// --- membership, called by the components ------------------------------------------------------

void PhysicsWorld::add(Collider& collider) {
  if (collider.proxy_) return;  // re-enabled from inside its own exit handlers
  Impl& m = *impl_;
  auto owned = std::make_unique<ColliderProxy>();
  ColliderProxy& p = *owned;
  p.collider = &collider;
  p.object = &collider.object();
  p.index = m.colliders.size();
  // Moving the unique_ptr leaves the proxy at its address, so p stays valid. The watch pushed next
  // lands at the same index, and seen() relies on that.
  m.colliders.push_back(std::move(owned));
  m.add_watch(p);
  collider.proxy_ = &p;
  collider.world_ = this;
  // Serials start at 1, since 0 marks a collider outside the world. One that leaves and comes back
  // gets a new serial.
  collider.sim_serial_ = ++m.next_serial;
  collider.contact_pairs_ = 0;
  auto* rb = p.object->get_component<Rigidbody>();
  // A Rigidbody that has not joined yet is ignored and the collider starts as a static;
  // add(Rigidbody&) hands out the roles when the body arrives.
  if (rb && rb->proxy_) {
    m.assign_roles(*p.object, rb->proxy_);
  } else {
    m.build(p);
  }
}

void PhysicsWorld::remove(Collider& collider) {
  ColliderProxy* p = collider.proxy_;
  if (!p) return;
  Impl& m = *impl_;
  std::vector<PhysicsContacts::Exit> exits;
  if (!m.spare_exits.empty()) {
    exits = std::move(m.spare_exits.back());
    m.spare_exits.pop_back();
  }
  m.contacts.detach(collider, exits);
  m.wake_around(*p);
  m.unlink(*p);
  // What is needed later is copied out now, because erase_swap below frees the proxy.
  BodyProxy* body = p->body;
  const bool was_primary = body && body->primary == p;
  Object& object = *p->object;
  collider.proxy_ = nullptr;
  collider.world_ = nullptr;
  collider.sim_serial_ = 0;
  const std::size_t index = p->index;
  // The last proxy fills the gap: of five, removing index 1 moves index 4 into slot 1 and
  // renumbers it. remove_watch makes the same swap, so both lists stay in step.
  Impl::erase_swap(m.colliders, index);
  m.remove_watch(index);
  m.forget_moves_of(object);
  if (was_primary) {
    // The pointer names a freed proxy by now, so it is cleared even when no new roles are
    // assigned.
    body->primary = nullptr;
    // An object on its way out loses all its colliders this frame anyway.
    if (!object.destroy_pending()) m.assign_roles(object, body);
  }
  // Handlers run last, when the collider is out of every list, because they may add or remove
  // colliders themselves.
  PhysicsContacts::deliver_exits(exits);
  exits.clear();
  impl_->spare_exits.push_back(std::move(exits));
}

void PhysicsWorld::reshape(Collider& collider) {
  ColliderProxy* p = collider.proxy_;
  if (!p) return;
  Impl& m = *impl_;
  // Refilling needs a hull already in Bullet, a new shape that is still a hull with points, and an
  // unchanged trigger flag. Anything else is rebuilt.
  const bool refill = p->in_bullet && p->hull && collider.shape() == ColliderShape::ConvexHull &&
                      !collider.empty() && p->trigger == collider.is_trigger();
  if (!refill) {
    if (p->role == ColliderRole::Static) m.wake_around(*p);
    m.build(*p);
    if (p->body) m.assign_roles(*p->object, p->body);
    return;
  }
  // The cheap road: same hull object, new points, its stale contact points dropped.
  if (p->role == ColliderRole::Static) m.wake_around(*p);
  p->hull->assign(collider.points());
  m.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p->bt->getBroadphaseHandle(),
                                                              &m.dispatcher);
  // The step does not refresh a static's bounds, so without this the broadphase would go on
  // pairing by the old hull.
  m.world.updateSingleAabb(p->bt.get());
  if (p->role == ColliderRole::Primary && dynamic(*p)) {
    auto* body = static_cast<btRigidBody*>(p->bt.get());
    btVector3 inertia(0, 0, 0);
    // Inertia depends on the shape, so the same mass needs a new one; updateInertiaTensor then
    // turns it to the body's present rotation.
    p->hull->calculateLocalInertia(p->body->mass, inertia);
    body->setMassProps(p->body->mass, inertia);
    body->updateInertiaTensor();
    body->activate(true);
  }
  // Woken a second time, since the bodies near the new shape may not be those near the old one.
  if (p->role == ColliderRole::Static) m.wake_around(*p);
}

void PhysicsWorld::add(Rigidbody& rb) {
  if (rb.proxy_) return;
  Object& object = rb.object();
  // A second Rigidbody gets no proxy and no world, so its sleeping() stays false and its wake_up()
  // does nothing.
  if (Rigidbody* first = object.get_component<Rigidbody>(); first != &rb) {
    log_error("Rigidbody on '" + object.name +
              "': an object has one Rigidbody; this one is ignored");
    return;
  }
  Impl& m = *impl_;
  auto owned = std::make_unique<BodyProxy>();
  BodyProxy& b = *owned;
  b.rb = &rb;
  b.object = &object;
  b.index = m.bodies.size();
  // Set before the roles are assigned, because dynamic() and the pair filter read it from the
  // proxy.
  b.kinematic = rb.is_kinematic;
  m.bodies.push_back(std::move(owned));
  rb.proxy_ = &b;
  rb.world_ = this;
  m.assign_roles(object, &b);
}

void PhysicsWorld::remove(Rigidbody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  Impl& m = *impl_;
  rb.proxy_ = nullptr;
  rb.world_ = nullptr;
  // Fetched before erase_swap frees the proxy that b points to.
  Object& object = *b->object;
  if (b->primary) m.wake_around(*b->primary);
  Impl::erase_swap(m.bodies, b->index);
  if (object.destroy_pending()) {
    // Its colliders leave this frame too: no point rebuilding them as statics first.
    Impl::for_each_proxy(object, [&](ColliderProxy& p) {
      // Unlinked before bt is reset, or Bullet would keep a pointer to a deleted object.
      m.unlink(p);
      p.bt.reset();
      p.body = nullptr;
      p.role = ColliderRole::Static;
    });
    return;
  }
  // Its colliders stay, as statics.
  m.assign_roles(object, nullptr);
}

bool PhysicsWorld::sleeping(const Rigidbody& rb) const {
  const BodyProxy* b = rb.proxy_;
  // A kinematic body, or one with nothing in Bullet, counts as awake.
  if (!b || b->kinematic || !b->primary || !b->primary->in_bullet) return false;
  return !b->primary->bt->isActive();
}

void PhysicsWorld::wake(Rigidbody& rb) {
  const BodyProxy* b = rb.proxy_;
  // The forced activation also restarts the idle time Bullet counts before it lets a body sleep.
  if (b && b->primary && b->primary->in_bullet) b->primary->bt->activate(true);
}

// An enabled collider can still answer false, as when its proxy has not been linked into Bullet.
bool Collider::in_simulation() const noexcept { return proxy_ && proxy_->in_bullet; }

}  // namespace platform
