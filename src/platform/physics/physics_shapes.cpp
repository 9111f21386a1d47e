// A collider's Bullet side: its shape, its pose and the collision object made from them.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/physics_world_internal.hpp"
#include "platform/scene/object.hpp"

namespace platform {
namespace {

// Box corners are rounded by this much at most; thin boxes get less.
constexpr float kBoxMargin = 0.04f;

// Bullet never wakes a sleeping body when the ground under it changes: do it by hand.
struct WakeBodies final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // Statics must be left out here: activate(true) would wake them as well, and build puts them
    // to sleep on purpose.
    if (!o->isStaticOrKinematicObject()) o->activate(true);
    return true;
  }
};

}  // namespace

void PhysicsWorld::Impl::report(Collider& c, const std::string& why) {
  // One line per collider, whatever the reason. A bad pose has its own flag in build, so it does
  // not use this one up.
  if (c.reported_) return;
  c.reported_ = true;
  log_error(name_of(c) + ": " + why);
}

// Returns false with no shape when an axis is scaled to 0. The old collision object must be gone
// before the call, because it points at the shape freed here; the shape in turn goes before the
// mesh data it reads.
bool PhysicsWorld::Impl::make_shape(ColliderProxy& p, Vec3 scale) {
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
      // The smallest half extent sets the margin: 0.5 gives min(0.04, 0.1) = 0.04, while 0.1 gives
      // 0.02.
      box->setMargin(std::min(kBoxMargin, thinnest * 0.2f));
      p.shape = std::move(box);
      break;
    }
    case ColliderShape::Sphere:
      // A sphere cannot be stretched, so the largest scale wins: radius 0.5 at scale (1, 3, 2)
      // becomes 1.5.
      p.shape = std::make_unique<btSphereShape>(c.radius() * std::max({s.x, s.y, s.z}));
      break;
    case ColliderShape::Capsule: {
      const int a = static_cast<int>(c.axis());
      // The two axes across the capsule: for a = 1 they are components 2 and 0.
      const float r = c.radius() * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
      // The collider's height includes both round ends, while Bullet wants only the part between
      // them. Height 2 with radius 0.5 leaves 1; height 1 leaves 0, which becomes a plain sphere.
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
      // A borrowed pointer to the same hull; `shape` owns it, so the two are reset together.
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
      // Bullet keeps pointers into these two vectors and copies nothing, so they must be filled
      // before this and stay untouched for as long as the shape lives.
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

bool PhysicsWorld::Impl::pose_of(const ColliderProxy& p, Vec3 scale, btTransform& out) const {
  const Object& o = *p.object;
  Vec3 origin = o.position();
  const Quat rotation = o.rotation();
  if (!finite(origin) || !finite(rotation)) return false;
  // The centre is scaled first and then turned: (0, 1, 0) at scale 2 under a quarter turn about z
  // moves the origin by (-2, 0, 0). Hulls and meshes have no such offset, as their points are
  // already in the object's frame.
  if (is_primitive(p.collider->shape())) origin += rotation * (p.collider->center() * scale);
  out.setOrigin(to_bt(origin));
  out.setRotation(to_bt(glm::normalize(rotation)));
  return true;
}

void PhysicsWorld::Impl::wake_around(const ColliderProxy& p) {
  // Only an object in the world has a broadphase handle to take the bounds from.
  if (!p.in_bullet) return;
  const btBroadphaseProxy* h = p.bt->getBroadphaseHandle();
  WakeBodies wake;
  broadphase.aabbTest(h->m_aabbMin, h->m_aabbMax, wake);
}

// (Re)creates the collision object for the collider's current shape, role and pose.
void PhysicsWorld::Impl::build(ColliderProxy& p) {
  // The old object leaves the world and is deleted before make_shape frees the shape it uses. Each
  // early return below leaves `bt` null, which makes assign_roles try again.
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

  if (p.role == ColliderRole::Primary) {
    // Mass 0 is only a placeholder: configure_body sets the real mass and links the body, hence
    // the return straight after it.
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
  // After link, since wake_around does nothing for an object outside the world.
  if (!p.body) wake_around(p);
}

}  // namespace platform
