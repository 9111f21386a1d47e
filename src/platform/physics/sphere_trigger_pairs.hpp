#pragma once
// Sphere against box and against convex hull, as Bullet pairs them (through GJK, and EPA once
// they overlap), with shortcuts for trigger pairs, where only whether they overlap counts:
//   - a sphere clearly clear of the other shape's bounds cannot touch it (the leader's and the
//     ants' triggers pass among hundreds of soil cells);
//   - a sphere that clearly reaches into the box or hull touches it (a soldier standing on the
//     ground and in its stand spot, a gem buried in a soil cell).
// Either needs no search. Solid pairs, and every trigger pair within a millimetre of touching,
// go the way they always went, so no contact the game hears changes. Internal to the physics.

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <memory>
#include <vector>

namespace platform {

class SphereTriggerPairs {
 public:
  // Registers itself for sphere-box and sphere-hull pairs, either way round, on `dispatcher`,
  // which keeps pointers to its create functions: no pair may be made after this is gone.
  explicit SphereTriggerPairs(btCollisionDispatcher& dispatcher);
  SphereTriggerPairs(const SphereTriggerPairs&) = delete;
  SphereTriggerPairs& operator=(const SphereTriggerPairs&) = delete;
  ~SphereTriggerPairs();

 private:
  std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> creates_;
};

}  // namespace platform
