#include "platform/physics/sphere_box_pairs.hpp"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace platform {
namespace {

// The general algorithm inside, on a manifold this one owns, so the shortcut can write to it.
class SphereBoxAlgorithm final : public btActivatingCollisionAlgorithm {
 public:
  SphereBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                     const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                     const btConvexConvexAlgorithm::CreateFunc& general)
      : btActivatingCollisionAlgorithm(ci, a, b),
        // Made where the general algorithm makes its own: just before the pair's first test.
        manifold_(m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject())),
        general_(manifold_, ci, a, b, general.m_pdSolver, general.m_numPerturbationIterations,
                 general.m_minimumPointsPerturbationThreshold) {}
  SphereBoxAlgorithm(const SphereBoxAlgorithm&) = delete;
  SphereBoxAlgorithm& operator=(const SphereBoxAlgorithm&) = delete;
  ~SphereBoxAlgorithm() override { m_dispatcher->releaseManifold(manifold_); }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* out) override {
    out->setPersistentManifold(manifold_);
    const bool trigger = !a->getCollisionObject()->hasContactResponse() ||
                         !b->getCollisionObject()->hasContactResponse();
    if (!trigger || !deep_inside(a, b, out)) general_.processCollision(a, b, info, out);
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
  // When the sphere's centre lies inside the box's core (the box less its rounded margin), adds
  // the contact through the nearest face and says so.
  static bool deep_inside(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          btManifoldResult* out) {
    const bool sphere_is_a = a->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* sw = sphere_is_a ? a : b;
    const btCollisionObjectWrapper* bw = sphere_is_a ? b : a;
    const auto* sphere = static_cast<const btSphereShape*>(sw->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(bw->getCollisionShape());
    const btTransform& frame = bw->getWorldTransform();
    const btVector3 centre = sw->getWorldTransform().getOrigin();
    const btVector3 local = frame.invXform(centre);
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

struct SphereBoxCreate final : btCollisionAlgorithmCreateFunc {
  explicit SphereBoxCreate(btConvexPenetrationDepthSolver* depth) : general(depth) {}

  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* a,
                                                 const btCollisionObjectWrapper* b) override {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxAlgorithm));
    return new (memory) SphereBoxAlgorithm(ci, a, b, general);
  }

  btConvexConvexAlgorithm::CreateFunc general;
};

}  // namespace

SphereBoxPairs::SphereBoxPairs(btCollisionDispatcher& dispatcher) {
  // Only where Bullet would have paired them through GJK and EPA, with that one's settings.
  auto* general = dynamic_cast<btConvexConvexAlgorithm::CreateFunc*>(
      dispatcher.getCollisionConfiguration()->getCollisionAlgorithmCreateFunc(
          SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
  if (!general) return;
  auto create = std::make_unique<SphereBoxCreate>(general->m_pdSolver);
  create->general.m_numPerturbationIterations = general->m_numPerturbationIterations;
  create->general.m_minimumPointsPerturbationThreshold =
      general->m_minimumPointsPerturbationThreshold;
  dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, create.get());
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, create.get());
  create_ = std::move(create);
}

SphereBoxPairs::~SphereBoxPairs() = default;

}  // namespace platform
