// Bullet's world with its per-tick passes over every collision object narrowed to the ones that
// can move. A static soil cell sleeps, never moves by itself and never joins an island, so those
// passes do nothing for it; they now skip it without touching it. The moving objects are visited
// in the order of Bullet's own object array, so islands, solver order and therefore every
// result stay as they were.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/physics_world_internal.hpp"

namespace platform {

void MovingWorld::track(btCollisionObject* o) {
  if (o->isStaticObject()) return;
  moving_.push_back(o);  // the last in Bullet's array, so the order holds
}

void MovingWorld::untrack(btCollisionObject* o) {
  // Bullet fills the gap with its last object, static or not: sort again before the next pass.
  sorted_ = false;
  auto it = std::find(moving_.begin(), moving_.end(), o);
  if (it != moving_.end()) moving_.erase(it);
}

void MovingWorld::sort_moving() {
  if (sorted_) return;
  sorted_ = true;
  std::sort(moving_.begin(), moving_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
}

// As btDiscreteDynamicsWorld's: kinematic bodies remember where they were, for their velocity.
void MovingWorld::saveKinematicState(btScalar time_step) {
  sort_moving();
  for (btCollisionObject* o : moving_) {
    btRigidBody* body = btRigidBody::upcast(o);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(time_step);
  }
}

// As btCollisionWorld's without forced updates: only active objects, and statics never are.
void MovingWorld::updateAabbs() {
  sort_moving();
  for (btCollisionObject* o : moving_)
    if (o->isActive()) updateSingleAabb(o);
}

// As btDiscreteDynamicsWorld's with the island manager's activation passes written over the
// moving objects. A static keeps the island tag −1 it was made with, which is all the passes
// would give it.
void MovingWorld::calculateSimulationIslands() {
  sort_moving();
  btSimulationIslandManager& islands = *getSimulationIslandManager();
  int index = 0;
  for (btCollisionObject* o : moving_) {
    if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
    o->setCompanionId(-1);
    o->setHitFraction(1);
  }
  islands.initUnionFind(index);
  islands.findUnions(getDispatcher(), this);

  btUnionFind& unions = islands.getUnionFind();
  auto both_dynamic = [](const btCollisionObject* a, const btCollisionObject* b) {
    return a && !a->isStaticOrKinematicObject() && b && !b->isStaticOrKinematicObject();
  };
  for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
    const btPersistentManifold* m = m_predictiveManifolds[i];
    if (both_dynamic(m->getBody0(), m->getBody1()))
      unions.unite(m->getBody0()->getIslandTag(), m->getBody1()->getIslandTag());
  }
  for (int i = 0; i < m_constraints.size(); ++i) {
    const btTypedConstraint* c = m_constraints[i];
    if (c->isEnabled() && both_dynamic(&c->getRigidBodyA(), &c->getRigidBodyB()))
      unions.unite(c->getRigidBodyA().getIslandTag(), c->getRigidBodyB().getIslandTag());
  }

  index = 0;
  for (btCollisionObject* o : moving_) {
    if (!o->isStaticOrKinematicObject()) {
      o->setIslandTag(unions.find(index));
      unions.getElement(index).m_sz = o->getWorldArrayIndex();
      o->setCompanionId(-1);
      ++index;
    } else {
      o->setIslandTag(-1);
      o->setCompanionId(-2);
    }
  }
}

}  // namespace platform
