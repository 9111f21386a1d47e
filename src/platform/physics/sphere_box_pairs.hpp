#pragma once
// Sphere against box, as Bullet pairs them (through GJK, and EPA once they overlap) with one
// shortcut: a trigger pair whose sphere centre lies inside the box's core touches for certain,
// and needs no penetration search. A soldier standing in its stand spot's trigger cost EPA on
// every tick before; now a few multiplies. Solid pairs, and every pair nearer the box's surface,
// go the way they always went, so nothing a contact reports changes. Internal to the physics.

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <memory>

namespace platform {

class SphereBoxPairs {
 public:
  // Registers itself for sphere-box and box-sphere pairs on `dispatcher`, which keeps a pointer
  // to its create function: no pair may be made after this is gone.
  explicit SphereBoxPairs(btCollisionDispatcher& dispatcher);
  SphereBoxPairs(const SphereBoxPairs&) = delete;
  SphereBoxPairs& operator=(const SphereBoxPairs&) = delete;
  ~SphereBoxPairs();

 private:
  std::unique_ptr<btCollisionAlgorithmCreateFunc> create_;
};

}  // namespace platform
