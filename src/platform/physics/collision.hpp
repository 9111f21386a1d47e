#pragma once
// What a behaviour learns when two solid colliders start touching (on_collision_enter).

#include <array>
#include <cstdint>

#include "platform/math/math.hpp"

namespace platform {

class Collider;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0, 0, 0};   // world position, halfway between the two surfaces [m]
  Vec3 normal{0, 1, 0};  // unit; points from the other collider towards this one
  float separation = 0;  // negative while the surfaces overlap [m]
};

struct Collision {
  static constexpr int kMaxContacts = 4;

  Collider* collider = nullptr;    // the other collider; valid during the call only
  Rigidbody* rigidbody = nullptr;  // the other collider's body, or none when it is static
  // The other side's velocity minus this side's, both taken before the tick resolved the
  // contact [m/s]: how hard the other one came in.
  Vec3 relative_velocity{0, 0, 0};
  Vec3 normal{0, 1, 0};  // the deepest contact's normal (from the other collider towards this one)
  std::array<ContactPoint, kMaxContacts> contacts{};
  int contact_count = 0;
};

}  // namespace platform
