#include "platform/physics/sphere_trigger_pairs.hpp"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace platform {
namespace {

// A gap this wide is far beyond GJK's error, so a sphere clear of the bounds by more is apart
// by Bullet's reckoning too [m].
constexpr btScalar kClearly = 1e-3f;

// The general algorithm inside, on a manifold this one owns, so the shortcut can write to it.
class SphereTriggerAlgorithm final : public btActivatingCollisionAlgorithm {
 public:
  SphereTriggerAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                         const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                         const btConvexConvexAlgorithm::CreateFunc& general)
      : btActivatingCollisionAlgorithm(ci, a, b),
        // Made where the general algorithm makes its own: just before the pair's first test.
        manifold_(m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject())),
        general_(manifold_, ci, a, b, general.m_pdSolver, general.m_numPerturbationIterations,
                 general.m_minimumPointsPerturbationThreshold) {}
  SphereTriggerAlgorithm(const SphereTriggerAlgorithm&) = delete;
  SphereTriggerAlgorithm& operator=(const SphereTriggerAlgorithm&) = delete;
  ~SphereTriggerAlgorithm() override { m_dispatcher->releaseManifold(manifold_); }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* out) override {
    out->setPersistentManifold(manifold_);
    const bool trigger = !a->getCollisionObject()->hasContactResponse() ||
                         !b->getCollisionObject()->hasContactResponse();
    if (!trigger || !settled(a, b, out)) general_.processCollision(a, b, info, out);
    // The general algorithm refreshes a manifold only when it owns it.
    out->refreshContactPoints();
  }

  btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b,
                                 const btDispatcherInfo& info, btManifoldResult* out) override {
    return general_.calculateTimeOfImpact(a, b, info, out);
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    manifolds.push_back(manifold_);
  }

 private:
  // Settles a trigger pair without the search where the answer is certain, and says so: apart
  // when the sphere is clearly clear of the other shape's local bounds (its margin included,
  // so they hold its rounded surface); touching when the sphere reaches clearly into the box
  // or hull, whether its centre lies outside the core or inside it.
  static bool settled(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                      btManifoldResult* out) {
    const bool sphere_is_a = a->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* sw = sphere_is_a ? a : b;
    const btCollisionObjectWrapper* ow = sphere_is_a ? b : a;
    const auto* sphere = static_cast<const btSphereShape*>(sw->getCollisionShape());
    const btCollisionShape* other = ow->getCollisionShape();
    const btTransform& frame = ow->getWorldTransform();
    const btVector3 centre = sw->getWorldTransform().getOrigin();
    const btVector3 local = frame.invXform(centre);
    btVector3 low, high;
    other->getAabb(btTransform::getIdentity(), low, high);
    btScalar gap2 = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar outside = std::max({low[i] - local[i], local[i] - high[i], btScalar(0)});
      gap2 += outside * outside;
    }
    const btScalar reach = sphere->getRadius() + kClearly;
    if (gap2 > reach * reach) return true;
    if (other->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE)
      return reaches_into_hull(sphere_is_a, static_cast<const btConvexHullShape&>(*other), frame,
                               centre, local, sphere->getRadius(), out);
    if (other->getShapeType() == BOX_SHAPE_PROXYTYPE)
      return reaches_into_box(sphere_is_a, static_cast<const btBoxShape&>(*other), frame, centre,
                              local, sphere->getRadius(), out);
    return false;
  }

  // Touching for certain when the sphere reaches clearly into the box, whether its centre lies
  // outside the core or inside it.
  static bool reaches_into_box(bool sphere_is_a, const btBoxShape& box, const btTransform& frame,
                               const btVector3& centre, const btVector3& local, btScalar radius,
                               btManifoldResult* out) {
    const btVector3 core = box.getHalfExtentsWithoutMargin();
    const btScalar margin = box.getMargin();
    // Bullet's box is its core rounded by the margin: the sphere touches it when its centre
    // lies within radius + margin of the core.
    btVector3 nearest_on_core;
    for (int i = 0; i < 3; ++i) nearest_on_core[i] = std::clamp(local[i], -core[i], core[i]);
    const btVector3 off_core = local - nearest_on_core;
    const btScalar gap = off_core.length();
    if (gap > kClearly) {
      // Outside the core: touching for certain when well within reach, else the search decides.
      if (gap >= radius + margin - kClearly) return false;
      const btVector3 n = frame.getBasis() * (off_core / gap);  // out of the box
      add_touch(sphere_is_a, n, frame * nearest_on_core + n * margin, centre, radius,
                radius + margin - gap, out);
      return true;
    }
    // At or inside the core: through the nearest face, when that is clear.
    int face = -1;
    btScalar nearest = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar room = core[i] - btFabs(local[i]);
      if (room <= 0) return false;
      if (face < 0 || room < nearest) {
        face = i;
        nearest = room;
      }
    }
    btVector3 axis(0, 0, 0);
    axis[face] = local[face] < 0 ? -1 : 1;
    const btVector3 n = frame.getBasis() * axis;  // out of the box through its nearest face
    add_touch(sphere_is_a, n, centre + n * (nearest + margin), centre, radius,
              nearest + margin + radius, out);
    return true;
  }

  // Touching for certain when some point of the hull's core lies clearly within the sphere's
  // reach of its centre (the core rounded by the margin is Bullet's hull). The points tried all
  // lie inside the core: its nearest corner, then a few steps each towards the corner farthest
  // along the way to the centre. Where no point found comes near enough, the search decides.
  static bool reaches_into_hull(bool sphere_is_a, const btConvexHullShape& hull,
                                const btTransform& frame, const btVector3& centre,
                                const btVector3& local, btScalar radius, btManifoldResult* out) {
    constexpr int kSteps = 6;
    const int count = hull.getNumPoints();
    const btScalar reach = radius + hull.getMargin() - kClearly;
    if (count == 0 || reach <= 0) return false;
    const btVector3* points = hull.getUnscaledPoints();
    const btVector3 scale = hull.getLocalScaling();
    btVector3 x = points[0] * scale;
    btScalar nearest = (x - local).length2();
    for (int i = 1; i < count; ++i) {
      const btVector3 p = points[i] * scale;
      if (const btScalar d = (p - local).length2(); d < nearest) {
        x = p;
        nearest = d;
      }
    }
    for (int step = 0; (local - x).length2() > reach * reach; ++step) {
      if (step == kSteps) return false;
      const btVector3 way = local - x;
      btVector3 far = points[0] * scale;
      btScalar farthest = far.dot(way);
      for (int i = 1; i < count; ++i) {
        const btVector3 p = points[i] * scale;
        if (const btScalar d = p.dot(way); d > farthest) {
          far = p;
          farthest = d;
        }
      }
      const btVector3 along = far - x;
      const btScalar length2 = along.length2();
      const btScalar t = length2 > 0 ? std::min(btScalar(1), way.dot(along) / length2) : 0;
      if (t <= 0) return false;  // x is the core's nearest point already
      x += along * t;
    }
    const btVector3 to_centre = local - x;
    const btScalar gap = to_centre.length();
    const btVector3 n =
        gap > 1e-6f ? frame.getBasis() * (to_centre / gap) : frame.getBasis().getColumn(1);
    add_touch(sphere_is_a, n, frame * x + n * hull.getMargin(), centre, radius,
              radius + hull.getMargin() - gap, out);
    return true;
  }

  // A touching point `depth` deep, `n` pointing out of the box at `on_box`. Bullet wants the
  // normal on b and the point on b; a's point is b's + normal × depth.
  static void add_touch(bool sphere_is_a, const btVector3& n, const btVector3& on_box,
                        const btVector3& centre, btScalar radius, btScalar depth,
                        btManifoldResult* out) {
    if (sphere_is_a)
      out->addContactPoint(n, on_box, -depth);
    else
      out->addContactPoint(-n, centre - n * radius, -depth);
  }

  btPersistentManifold* manifold_;
  btConvexConvexAlgorithm general_;
};

struct SphereTriggerCreate final : btCollisionAlgorithmCreateFunc {
  explicit SphereTriggerCreate(btConvexPenetrationDepthSolver* depth) : general(depth) {}

  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* a,
                                                 const btCollisionObjectWrapper* b) override {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereTriggerAlgorithm));
    return new (memory) SphereTriggerAlgorithm(ci, a, b, general);
  }

  btConvexConvexAlgorithm::CreateFunc general;
};

}  // namespace

SphereTriggerPairs::SphereTriggerPairs(btCollisionDispatcher& dispatcher) {
  for (const int shape : {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE}) {
    // Only where Bullet would have paired them through GJK and EPA, with that one's settings.
    auto* general = dynamic_cast<btConvexConvexAlgorithm::CreateFunc*>(
        dispatcher.getCollisionConfiguration()->getCollisionAlgorithmCreateFunc(
            SPHERE_SHAPE_PROXYTYPE, shape));
    if (!general) continue;
    auto create = std::make_unique<SphereTriggerCreate>(general->m_pdSolver);
    create->general.m_numPerturbationIterations = general->m_numPerturbationIterations;
    create->general.m_minimumPointsPerturbationThreshold =
        general->m_minimumPointsPerturbationThreshold;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, shape, create.get());
    dispatcher.registerCollisionCreateFunc(shape, SPHERE_SHAPE_PROXYTYPE, create.get());
    creates_.push_back(std::move(create));
  }
}

SphereTriggerPairs::~SphereTriggerPairs() = default;

}  // namespace platform
