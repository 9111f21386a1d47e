#include "platform/physics/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_contacts.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/object.hpp"

namespace platform {
namespace {

btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion to_bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat from_bt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Quat q) { return finite(Vec3(q.x, q.y, q.z)) && std::isfinite(q.w); }

int clamp_layer(int layer) { return std::clamp(layer, 0, kLayerCount - 1); }

// Box corners are rounded by this much at most; thin boxes get less.
constexpr float kBoxMargin = 0.04f;

// A hull that keeps its point storage, so a soil cell that re-cuts its shape many times a second
// allocates nothing once the storage has grown.
class HullShape final : public btConvexHullShape {
 public:
  void assign(const std::vector<Vec3>& points) {
    m_unscaledPoints.resize(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
      m_unscaledPoints[static_cast<int>(i)].setValue(points[i].x, points[i].y, points[i].z);
    recalcLocalAabb();
  }
};

enum class Role : std::uint8_t {
  Static,    // no body: never moves by itself
  Primary,   // the body's own collider: the simulation moves it
  Attached,  // another collider of a body's object: follows the object, reports as the body
};

}  // namespace

struct BodyProxy {
  Rigidbody* rb = nullptr;
  Object* object = nullptr;
  struct ColliderProxy* primary = nullptr;
  std::size_t index = 0;
  // What the simulation was last told, to notice the game's changes.
  bool kinematic = false;
  float mass = 1;
  bool gravity = true;
  bool freeze_rotation = false;
  float linear_damping = 0;
  float angular_damping = 0;
  Vec3 velocity{0, 0, 0};
  Vec3 angular_velocity{0, 0, 0};
  Vec3 contact_velocity{0, 0, 0};  // for the collisions of this tick
  bool reported = false;           // a bad setting was logged already
};

struct ColliderProxy {
  Collider* collider = nullptr;
  Object* object = nullptr;
  BodyProxy* body = nullptr;
  std::size_t index = 0;
  Role role = Role::Static;
  bool trigger = false;
  bool in_bullet = false;
  bool bad_pose_reported = false;
  int layer = 0;  // as the pair filter sees it
  Vec3 scale{1, 1, 1};
  std::unique_ptr<btCollisionShape> shape;
  HullShape* hull = nullptr;  // `shape`, when it is a hull
  std::vector<btScalar> mesh_vertices;
  std::vector<int> mesh_indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btCollisionObject> bt;
};

namespace {

ColliderProxy* proxy_of(const btCollisionObject* o) {
  return static_cast<ColliderProxy*>(o->getUserPointer());
}

bool dynamic(const ColliderProxy& p) { return p.body && !p.body->kinematic; }

bool should_pair(const ColliderProxy& a, const ColliderProxy& b, const CollisionLayers& layers) {
  if (a.object == b.object) return false;
  if (!a.body && !b.body) return false;  // two statics
  if (!layers.collides(a.layer, b.layer)) return false;
  if (a.trigger || b.trigger) return true;
  return dynamic(a) || dynamic(b);
}

struct PairFilter final : btOverlapFilterCallback {
  const CollisionLayers* layers = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = proxy_of(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const auto* b = proxy_of(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && should_pair(*a, *b, *layers);
  }
};

// Bullet never wakes a sleeping body when the ground under it changes: do it by hand.
struct WakeBodies final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!o->isStaticOrKinematicObject()) o->activate(true);
    return true;
  }
};

bool is_primitive(ColliderShape s) {
  return s == ColliderShape::Box || s == ColliderShape::Sphere || s == ColliderShape::Capsule;
}

std::string name_of(const Collider& c) { return "Collider on '" + c.object().name + "'"; }

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(const PhysicsSettings& s) : settings(s) {
    world.setGravity(to_bt(s.gravity));
    // Otherwise every tick recomputes the bounds of all 10,000 soil cells; statics are updated
    // by hand when they move or change shape.
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_numIterations = std::max(1, s.solver_iterations);
    filter.layers = &layers;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  }

  ~Impl() {
    for (auto& p : colliders) {
      unlink(*p);
      p->collider->proxy_ = nullptr;
      p->collider->world_ = nullptr;
      p->collider->sim_serial_ = 0;
      p->collider->contact_pairs_ = 0;
    }
    for (auto& b : bodies) {
      b->rb->proxy_ = nullptr;
      b->rb->world_ = nullptr;
    }
  }

  // --- membership ------------------------------------------------------------------------------

  void link(ColliderProxy& p) {
    if (p.in_bullet || !p.bt) return;
    if (auto* body = btRigidBody::upcast(p.bt.get()))
      world.addRigidBody(body, 1, -1);  // the filter callback decides pairs, not group and mask
    else
      world.addCollisionObject(p.bt.get(), 1, -1);
    p.in_bullet = true;
    ++in_bullet_count;
  }

  void unlink(ColliderProxy& p) {
    if (!p.in_bullet) return;
    if (auto* body = btRigidBody::upcast(p.bt.get()))
      world.removeRigidBody(body);
    else
      world.removeCollisionObject(p.bt.get());
    p.in_bullet = false;
    --in_bullet_count;
  }

  void report(Collider& c, const std::string& why) {
    if (c.reported_) return;
    c.reported_ = true;
    log_error(name_of(c) + ": " + why);
  }

  // --- shapes and poses --------------------------------------------------------------------------

  bool make_shape(ColliderProxy& p, Vec3 scale) {
    p.shape.reset();
    p.hull = nullptr;
    p.mesh.reset();
    const Collider& c = *p.collider;
    const Vec3 s = glm::abs(scale);
    if (s.x <= 0 || s.y <= 0 || s.z <= 0) return false;  // scaled away: nothing to collide with
    switch (c.shape()) {
      case ColliderShape::Box: {
        const Vec3 half = c.size() * s * 0.5f;
        const float thinnest = std::min({half.x, half.y, half.z});
        auto box = std::make_unique<btBoxShape>(to_bt(half));
        box->setMargin(std::min(kBoxMargin, thinnest * 0.2f));
        p.shape = std::move(box);
        break;
      }
      case ColliderShape::Sphere:
        p.shape = std::make_unique<btSphereShape>(c.radius() * std::max({s.x, s.y, s.z}));
        break;
      case ColliderShape::Capsule: {
        const int a = static_cast<int>(c.axis());
        const float r = c.radius() * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
        const float straight = c.height() * s[a] - 2 * r;
        if (straight <= 1e-6f)
          p.shape = std::make_unique<btSphereShape>(r);
        else if (c.axis() == Axis::X)
          p.shape = std::make_unique<btCapsuleShapeX>(r, straight);
        else if (c.axis() == Axis::Y)
          p.shape = std::make_unique<btCapsuleShape>(r, straight);
        else
          p.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
        break;
      }
      case ColliderShape::ConvexHull: {
        auto hull = std::make_unique<HullShape>();
        hull->assign(c.points());
        hull->setLocalScaling(to_bt(scale));
        hull->setMargin(settings.hull_margin);
        p.hull = hull.get();
        p.shape = std::move(hull);
        break;
      }
      case ColliderShape::TriangleMesh: {
        // The scale is baked in: rescaling a mesh shape would rebuild its tree anyway.
        p.mesh_vertices.clear();
        for (Vec3 v : c.points()) {
          const Vec3 w = v * scale;
          p.mesh_vertices.insert(p.mesh_vertices.end(), {w.x, w.y, w.z});
        }
        p.mesh_indices.assign(c.indices().begin(), c.indices().end());
        p.mesh = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(p.mesh_indices.size() / 3), p.mesh_indices.data(),
            static_cast<int>(3 * sizeof(int)), static_cast<int>(c.points().size()),
            p.mesh_vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        auto mesh = std::make_unique<btBvhTriangleMeshShape>(p.mesh.get(), true);
        mesh->setMargin(settings.hull_margin);
        p.shape = std::move(mesh);
        break;
      }
    }
    return true;
  }

  bool pose_of(const ColliderProxy& p, Vec3 scale, btTransform& out) const {
    const Object& o = *p.object;
    Vec3 origin = o.position();
    const Quat rotation = o.rotation();
    if (!finite(origin) || !finite(rotation)) return false;
    if (is_primitive(p.collider->shape())) origin += rotation * (p.collider->center() * scale);
    out.setOrigin(to_bt(origin));
    out.setRotation(to_bt(glm::normalize(rotation)));
    return true;
  }

  void wake_around(const ColliderProxy& p) {
    if (!p.in_bullet) return;
    const btBroadphaseProxy* h = p.bt->getBroadphaseHandle();
    WakeBodies wake;
    broadphase.aabbTest(h->m_aabbMin, h->m_aabbMax, wake);
  }

  [[nodiscard]] Role role_of(const ColliderProxy& p) const {
    if (!p.body) return Role::Static;
    return p.body->primary == &p ? Role::Primary : Role::Attached;
  }

  // (Re)creates the collision object for the collider's current shape, role and pose.
  void build(ColliderProxy& p) {
    unlink(p);
    p.bt.reset();
    p.role = role_of(p);
    Collider& c = *p.collider;
    Object& o = *p.object;
    seen(p);
    p.layer = clamp_layer(o.layer);
    p.trigger = c.is_trigger();
    p.scale = o.lossy_scale();
    if (c.empty()) return;
    if (c.shape() == ColliderShape::TriangleMesh && p.body) {
      report(c, "a triangle mesh collider cannot move with a Rigidbody; use a convex hull");
      return;
    }
    btTransform pose;
    if (!pose_of(p, p.scale, pose)) {
      if (!p.bad_pose_reported) {
        p.bad_pose_reported = true;
        log_error(name_of(c) + ": its object's position or rotation is not a number");
      }
      return;
    }
    if (!make_shape(p, p.scale)) return;

    if (p.role == Role::Primary) {
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, p.shape.get());
      info.m_startWorldTransform = pose;
      p.bt = std::make_unique<btRigidBody>(info);
      p.bt->setUserPointer(&p);
      configure_body(p);
      return;
    }
    p.bt = std::make_unique<btCollisionObject>();
    p.bt->setCollisionShape(p.shape.get());
    p.bt->setWorldTransform(pose);
    p.bt->setUserPointer(&p);
    int flags = p.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.bt->setCollisionFlags(flags);
    // A sleeping static is skipped by the bounds update; a body's followers never sleep.
    p.bt->forceActivationState(p.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    link(p);
    if (!p.body) wake_around(p);
  }

  // Applies the Rigidbody's settings to its primary collider's body and puts it in the world.
  void configure_body(ColliderProxy& p) {
    BodyProxy& b = *p.body;
    Rigidbody& rb = *b.rb;
    auto* body = static_cast<btRigidBody*>(p.bt.get());
    unlink(p);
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
      b.velocity = finite(rb.velocity) ? rb.velocity : Vec3(0);
      b.angular_velocity = finite(rb.angular_velocity) ? rb.angular_velocity : Vec3(0);
      body->setLinearVelocity(to_bt(b.velocity));
      body->setAngularVelocity(to_bt(b.angular_velocity));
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

  float valid_mass(BodyProxy& b) {
    const float m = b.rb->mass;
    if (std::isfinite(m) && m > 0) return m;
    if (!b.reported) {
      b.reported = true;
      log_error("Rigidbody on '" + b.object->name + "': mass must be above 0; using 1 kg");
    }
    return 1;
  }

  // The collider proxies on `object`, in component order.
  template <class Fn>
  static void for_each_proxy(Object& object, Fn&& fn) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i)
      if (auto* c = dynamic_cast<Collider*>(components[i].get()); c && c->proxy_) fn(*c->proxy_);
  }

  // Picks the body's own collider (the first solid one, else the first trigger) and rebuilds the
  // object's colliders whose part changed.
  void assign_roles(Object& object, BodyProxy* body) {
    if (body) {
      ColliderProxy* solid = nullptr;
      ColliderProxy* trigger = nullptr;
      for_each_proxy(object, [&](ColliderProxy& p) {
        const Collider& c = *p.collider;
        if (c.empty() || c.shape() == ColliderShape::TriangleMesh) return;
        if (!c.is_trigger() && !solid) solid = &p;
        if (c.is_trigger() && !trigger) trigger = &p;
      });
      body->primary = solid ? solid : trigger;
    }
    for_each_proxy(object, [&](ColliderProxy& p) {
      p.body = body;
      if (role_of(p) != p.role || !p.bt) build(p);
    });
  }

  // Pairs are filtered when they form: re-adding an object makes the broadphase ask again.
  void refilter(ColliderProxy& p) {
    if (!p.in_bullet) return;
    unlink(p);
    link(p);
  }

  // --- the tick ------------------------------------------------------------------------------------

  void apply_body_settings(BodyProxy& b) {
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
      body->setGravity(b.gravity ? world.getGravity() : btVector3(0, 0, 0));
      body->activate(true);
    }
    if (rb.freeze_rotation != b.freeze_rotation) {
      b.freeze_rotation = rb.freeze_rotation;
      body->setAngularFactor(b.freeze_rotation ? 0.f : 1.f);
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
    if (rb.pending_impulse_ != Vec3(0)) body->applyCentralImpulse(to_bt(rb.pending_impulse_));
    if (rb.pending_force_ != Vec3(0)) body->applyCentralForce(to_bt(rb.pending_force_));
    if (rb.pending_impulse_ != Vec3(0) || rb.pending_force_ != Vec3(0)) body->activate(true);
    rb.pending_force_ = rb.pending_impulse_ = Vec3(0);
  }

  // A field the game wrote since the last tick goes to the simulation; a NaN is refused.
  template <class Set>
  void push_vector(BodyProxy& b, Vec3& field, Vec3& synced, const char* what, Set&& set) {
    if (field == synced) return;
    if (!finite(field)) {
      log_error("Rigidbody on '" + b.object->name + "': " + what + " is not a number; ignored");
      field = synced;
      return;
    }
    synced = field;
    set(field);
    static_cast<btRigidBody*>(b.primary->bt.get())->activate(true);
  }

  // Follows the object: pose, scale and layer.
  void sync(ColliderProxy& p) {
    Object& o = *p.object;
    const int layer = clamp_layer(o.layer);
    const Vec3 scale = o.lossy_scale();
    if (!p.in_bullet || scale != p.scale) {
      // Nothing to move, or the shape itself changes: a zero scale, a bad pose that is good
      // again and a new scale all start over.
      if (p.in_bullet && p.role == Role::Static) wake_around(p);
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
    if (p.role == Role::Static) wake_around(p);
    p.bt->setWorldTransform(pose);
    if (p.role == Role::Primary && dynamic(p)) {
      // Put there by the game: a teleport that keeps the velocity.
      auto* body = static_cast<btRigidBody*>(p.bt.get());
      body->setInterpolationWorldTransform(pose);
      body->activate(true);
    }
    if (layer != p.layer) {
      p.layer = layer;
      refilter(p);
    } else if (p.role == Role::Static) {
      world.updateSingleAabb(p.bt.get());  // moving bodies get theirs every step
    }
    if (p.role == Role::Static) wake_around(p);
  }

  void write_back(BodyProxy& b) {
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
  void forget_trigger_points() {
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

  void collect_touching() {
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
      TouchingPair t;
      for (int k = 0; k < count && t.point_count < Collision::kMaxContacts; ++k) {
        const btManifoldPoint& cp = m->getContactPoint(k);
        if (cp.getDistance() > limit) continue;
        ContactPoint& out = t.points[t.point_count++];
        out.point = from_bt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
        out.normal = from_bt(cp.m_normalWorldOnB);  // from b towards a
        out.separation = cp.getDistance();
      }
      if (t.point_count == 0) continue;
      t.a = a->collider;
      t.b = b->collider;
      t.trigger = trigger;
      t.velocity_a = a->body ? a->body->contact_velocity : Vec3(0);
      t.velocity_b = b->body ? b->body->contact_velocity : Vec3(0);
      touching.push_back(t);
    }
  }

  // Records the object's transform and layer as the simulation now has them.
  void seen(const ColliderProxy& p) {
    Watch& w = watches[p.index];
    w.version = p.object->transform_version();
    w.layer = p.object->layer;
  }

  template <class T>
  static void erase_swap(std::vector<T>& list, std::size_t index) {
    if (index + 1 != list.size()) list[index] = std::move(list.back());
    list.pop_back();
  }
  template <class T>
  static void erase_swap(std::vector<std::unique_ptr<T>>& list, std::size_t index) {
    if (index + 1 != list.size()) {
      list[index] = std::move(list.back());
      list[index]->index = index;
    }
    list.pop_back();
  }

  PhysicsSettings settings;
  CollisionLayers layers;
  std::uint64_t layers_seen = 0;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  std::vector<std::unique_ptr<ColliderProxy>> colliders;
  // What each collider's object looked like when last synced, beside colliders[i] and packed
  // tight: the per-tick check of 10,000 unmoved soil cells reads one object each.
  struct Watch {
    const Object* object;
    ColliderProxy* proxy;
    std::uint64_t version;
    int layer;
  };
  std::vector<Watch> watches;
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  PhysicsContacts contacts;
  std::vector<TouchingPair> touching;
  std::uint64_t next_serial = 0;
  std::int64_t ticks = 0;
  std::size_t in_bullet_count = 0;
};

// --- PhysicsWorld ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : impl_(std::make_unique<Impl>(settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

CollisionLayers& PhysicsWorld::layers() noexcept { return impl_->layers; }
const PhysicsSettings& PhysicsWorld::settings() const noexcept { return impl_->settings; }
std::size_t PhysicsWorld::collider_count() const noexcept { return impl_->in_bullet_count; }
std::size_t PhysicsWorld::body_count() const noexcept { return impl_->bodies.size(); }
std::size_t PhysicsWorld::contact_count() const noexcept { return impl_->contacts.pair_count(); }
std::int64_t PhysicsWorld::tick_count() const noexcept { return impl_->ticks; }

void PhysicsWorld::set_gravity(Vec3 gravity) {
  if (!finite(gravity)) {
    log_error("PhysicsWorld: gravity is not a number; ignored");
    return;
  }
  impl_->settings.gravity = gravity;
  impl_->world.setGravity(to_bt(gravity));  // bodies without gravity keep none
  for (auto& b : impl_->bodies)
    if (b->primary && b->primary->in_bullet) static_cast<btRigidBody*>(b->primary->bt.get())->activate(true);
}

void PhysicsWorld::physics_step(float fixed_step) {
  Impl& m = *impl_;
  ++m.ticks;
  if (m.layers.version() != m.layers_seen) {
    m.layers_seen = m.layers.version();
    // Statics pair only with bodies, so re-adding every body finds every pair again.
    for (auto& p : m.colliders)
      if (p->role != Role::Static) m.refilter(*p);
  }
  for (std::size_t i = 0; i < m.bodies.size(); ++i) m.apply_body_settings(*m.bodies[i]);
  for (const Impl::Watch& w : m.watches)
    if (w.object->transform_version() != w.version || w.object->layer != w.layer) m.sync(*w.proxy);
  for (auto& b : m.bodies) {
    if (b->kinematic || !b->primary || !b->primary->in_bullet) continue;
    b->contact_velocity = from_bt(static_cast<btRigidBody*>(b->primary->bt.get())->getLinearVelocity());
  }

  m.forget_trigger_points();
  // One step of exactly the fixed tick: the scene does the accumulating.
  m.world.stepSimulation(fixed_step, 0, fixed_step);

  for (auto& b : m.bodies) m.write_back(*b);
  m.collect_touching();
  m.contacts.update(m.touching);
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
  m.colliders.push_back(std::move(owned));
  m.watches.push_back({p.object, &p, 0, 0});
  collider.proxy_ = &p;
  collider.world_ = this;
  collider.sim_serial_ = ++m.next_serial;
  collider.contact_pairs_ = 0;
  auto* rb = p.object->get_component<Rigidbody>();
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
  m.contacts.detach(collider, exits);
  m.wake_around(*p);
  m.unlink(*p);
  BodyProxy* body = p->body;
  const bool was_primary = body && body->primary == p;
  Object& object = *p->object;
  collider.proxy_ = nullptr;
  collider.world_ = nullptr;
  collider.sim_serial_ = 0;
  const std::size_t index = p->index;
  Impl::erase_swap(m.colliders, index);
  Impl::erase_swap(m.watches, index);
  if (was_primary) {
    body->primary = nullptr;
    // An object on its way out loses all its colliders this frame anyway.
    if (!object.destroy_pending()) m.assign_roles(object, body);
  }
  PhysicsContacts::deliver_exits(exits);
}

void PhysicsWorld::reshape(Collider& collider) {
  ColliderProxy* p = collider.proxy_;
  if (!p) return;
  Impl& m = *impl_;
  const bool refill = p->in_bullet && p->hull && collider.shape() == ColliderShape::ConvexHull &&
                      !collider.empty() && p->trigger == collider.is_trigger();
  if (!refill) {
    if (p->role == Role::Static) m.wake_around(*p);
    m.build(*p);
    if (p->body) m.assign_roles(*p->object, p->body);
    return;
  }
  // The cheap road: same hull object, new points, its stale contact points dropped.
  if (p->role == Role::Static) m.wake_around(*p);
  p->hull->assign(collider.points());
  m.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p->bt->getBroadphaseHandle(),
                                                              &m.dispatcher);
  m.world.updateSingleAabb(p->bt.get());
  if (p->role == Role::Primary && dynamic(*p)) {
    auto* body = static_cast<btRigidBody*>(p->bt.get());
    btVector3 inertia(0, 0, 0);
    p->hull->calculateLocalInertia(p->body->mass, inertia);
    body->setMassProps(p->body->mass, inertia);
    body->updateInertiaTensor();
    body->activate(true);
  }
  if (p->role == Role::Static) m.wake_around(*p);
}

void PhysicsWorld::add(Rigidbody& rb) {
  if (rb.proxy_) return;
  Object& object = rb.object();
  if (Rigidbody* first = object.get_component<Rigidbody>(); first != &rb) {
    log_error("Rigidbody on '" + object.name + "': an object has one Rigidbody; this one is ignored");
    return;
  }
  Impl& m = *impl_;
  auto owned = std::make_unique<BodyProxy>();
  BodyProxy& b = *owned;
  b.rb = &rb;
  b.object = &object;
  b.index = m.bodies.size();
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
  Object& object = *b->object;
  if (b->primary) m.wake_around(*b->primary);
  Impl::erase_swap(m.bodies, b->index);
  if (object.destroy_pending()) {
    // Its colliders leave this frame too: no point rebuilding them as statics first.
    Impl::for_each_proxy(object, [&](ColliderProxy& p) {
      m.unlink(p);
      p.bt.reset();
      p.body = nullptr;
      p.role = Role::Static;
    });
    return;
  }
  // Its colliders stay, as statics.
  m.assign_roles(object, nullptr);
}

bool PhysicsWorld::sleeping(const Rigidbody& rb) const {
  const BodyProxy* b = rb.proxy_;
  if (!b || b->kinematic || !b->primary || !b->primary->in_bullet) return false;
  return !b->primary->bt->isActive();
}

void PhysicsWorld::wake(Rigidbody& rb) {
  const BodyProxy* b = rb.proxy_;
  if (b && b->primary && b->primary->in_bullet) b->primary->bt->activate(true);
}

bool Collider::in_simulation() const noexcept { return proxy_ && proxy_->in_bullet; }

}  // namespace platform
