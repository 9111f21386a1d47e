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
  // so they hold its rounded surface), touching through the nearest face when the centre lies
  // inside a box's core (the box less its rounded margin).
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
    if (other->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;

    const auto* box = static_cast<const btBoxShape*>(other);
    const btVector3 core = box->getHalfExtentsWithoutMargin();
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
    const btScalar depth = nearest + box->getMargin() + sphere->getRadius();
    const btVector3 on_box = centre + n * (nearest + box->getMargin());
    // Bullet wants the normal on b and the point on b; a's point is b's + normal × depth.
    if (sphere_is_a)
      out->addContactPoint(n, on_box, -depth);
    else
      out->addContactPoint(-n, centre - n * sphere->getRadius(), -depth);
    return true;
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
