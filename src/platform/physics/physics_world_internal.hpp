#pragma once
// What the physics world's source files share: the proxies that tie colliders and bodies to
// Bullet, and the world's private state. Private to src/platform/physics; include it nowhere else.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/memory/reserve_with_room.hpp"
#include "platform/memory/small_blocks.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_contacts.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_trigger_pairs.hpp"
#include "platform/scene/object.hpp"

namespace platform {

inline btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion to_bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat from_bt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

inline bool finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool finite(Quat q) { return finite(Vec3(q.x, q.y, q.z)) && std::isfinite(q.w); }

inline int clamp_layer(int layer) { return std::clamp(layer, 0, kLayerCount - 1); }

// A hull that keeps its point storage, so a soil cell that re-cuts its shape many times a second
// allocates nothing once the storage has grown. It takes as much room as its collider keeps.
class HullShape final : public btConvexHullShape {
 public:
  void assign(const std::vector<Vec3>& points) {
    reserve_with_room(m_unscaledPoints, points.size(), points.capacity());
    m_unscaledPoints.resize(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
      m_unscaledPoints[static_cast<int>(i)].setValue(points[i].x, points[i].y, points[i].z);
    recalcLocalAabb();
  }
};

enum class ColliderRole : std::uint8_t {
  Static,    // no body: never moves by itself
  Primary,   // the body's own collider: the simulation moves it
  Attached,  // another collider of a body's object: follows the object, reports as the body
};

struct BodyProxy : RecycledMemory {  // one per body, made with each copy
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

struct ColliderProxy : RecycledMemory {  // one per collider, made with each copy
  Collider* collider = nullptr;
  Object* object = nullptr;
  BodyProxy* body = nullptr;
  std::size_t index = 0;
  ColliderRole role = ColliderRole::Static;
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

inline ColliderProxy* proxy_of(const btCollisionObject* o) {
  return static_cast<ColliderProxy*>(o->getUserPointer());
}

inline bool dynamic(const ColliderProxy& p) { return p.body && !p.body->kinematic; }

inline bool should_pair(const ColliderProxy& a, const ColliderProxy& b,
                        const CollisionLayers& layers) {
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

inline bool is_primitive(ColliderShape s) {
  return s == ColliderShape::Box || s == ColliderShape::Sphere || s == ColliderShape::Capsule;
}

inline std::string name_of(const Collider& c) { return "Collider on '" + c.object().name + "'"; }

// Bullet's world, its per-tick passes over all objects narrowed to the ones that can move
// (moving_world.cpp). Every object goes in and out through track / untrack beside Bullet's own
// add and remove.
class MovingWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void track(btCollisionObject* o);
  void untrack(btCollisionObject* o);

 protected:
  void saveKinematicState(btScalar time_step) override;
  void updateAabbs() override;
  void calculateSimulationIslands() override;

 private:
  void sort_moving();
  std::vector<btCollisionObject*> moving_;  // not static, by their index in Bullet's array
  bool sorted_ = true;
};

struct PhysicsWorld::Impl {
  explicit Impl(const PhysicsSettings& s);
  ~Impl();

  // --- in and out of the Bullet world (physics_world.cpp) ---------------------------------------

  void link(ColliderProxy& p);
  void unlink(ColliderProxy& p);
  void refilter(ColliderProxy& p);

  // --- shapes and poses (physics_shapes.cpp) ----------------------------------------------------

  void report(Collider& c, const std::string& why);
  bool make_shape(ColliderProxy& p, Vec3 scale);
  bool pose_of(const ColliderProxy& p, Vec3 scale, btTransform& out) const;
  void wake_around(const ColliderProxy& p);
  void build(ColliderProxy& p);

  [[nodiscard]] ColliderRole role_of(const ColliderProxy& p) const {
    if (!p.body) return ColliderRole::Static;
    return p.body->primary == &p ? ColliderRole::Primary : ColliderRole::Attached;
  }

  // --- bodies (physics_bodies.cpp) --------------------------------------------------------------

  void configure_body(ColliderProxy& p);
  float valid_mass(BodyProxy& b);
  void assign_roles(Object& object, BodyProxy* body);
  template <class Set>
  void push_vector(BodyProxy& b, Vec3& field, Vec3& synced, const char* what, Set&& set);
  void apply_body_settings(BodyProxy& b);

  // The collider proxies on `object`, in component order (the tick asks it of every static
  // that moved).
  template <class Fn>
  static void for_each_proxy(Object& object, Fn&& fn) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i)
      if (auto* c = fast_cast<Collider>(components[i].get()); c && c->proxy_) fn(*c->proxy_);
  }

  // --- the tick (physics_tick.cpp) --------------------------------------------------------------

  void sync(ColliderProxy& p);
  void write_back(BodyProxy& b);
  void forget_trigger_points();
  void collect_touching();

  // --- bookkeeping ------------------------------------------------------------------------------

  // Records the object's transform and layer as the simulation now has them.
  void seen(const ColliderProxy& p) {
    Watch& w = watches[p.index];
    w.version = p.object->transform_version();
    w.layer = p.object->layer;
    w.is_static = p.role == ColliderRole::Static;
    if (w.is_static) p.object->queue_transform_changes(&moved_statics);
    mark_followed(p.index);
  }
  // Keeps the watch's bit in `followed` true to what the tick must look at: every collider
  // that can move, and a static whose object moved.
  void mark_followed(std::size_t index) {
    const Watch& w = watches[index];
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    std::uint64_t& word = followed[index / 64];
    word = !w.is_static || w.moved ? word | bit : word & ~bit;
  }
  void add_watch(ColliderProxy& p) {
    watches.push_back({p.object, &p, 0, 0, false, false});
    followed.resize((watches.size() + 63) / 64);
    mark_followed(watches.size() - 1);
  }
  void remove_watch(std::size_t index) {
    erase_swap(watches, index);
    if (index < watches.size()) mark_followed(index);
    const std::size_t last = watches.size();
    followed[last / 64] &= ~(std::uint64_t{1} << (last % 64));
    followed.resize((watches.size() + 63) / 64);
  }
  void forget_moves_of(Object& object);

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
  SphereTriggerPairs sphere_trigger_pairs{dispatcher};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  MovingWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  std::vector<std::unique_ptr<ColliderProxy>> colliders;
  // What each collider's object looked like when last synced, beside colliders[i] and packed
  // tight. A static one is read only when its object moved since the last tick (the object put
  // itself on moved_statics) or some object's layer changed anywhere, so 10,000 unmoved soil
  // cells cost a flag each.
  struct Watch {
    const Object* object;
    ColliderProxy* proxy;
    std::uint64_t version;
    int layer;
    bool is_static;
    bool moved;  // a static whose object is on moved_statics
  };
  std::vector<Watch> watches;
  std::vector<std::uint64_t> followed;  // a bit per watch (mark_followed)
  std::vector<Object*> moved_statics;
  std::uint64_t layer_changes_seen = 0;
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  PhysicsContacts contacts;
  std::vector<TouchingPair> touching;
  // Lists for the exits of a collider leaving, kept for their storage; an exit's handler may
  // take another collider out, so each removal takes a list of its own.
  std::vector<std::vector<PhysicsContacts::Exit>> spare_exits;
  std::uint64_t next_serial = 0;
  std::int64_t ticks = 0;
  std::size_t in_bullet_count = 0;
};

}  // namespace platform
