/*
 * Answers the door test, with false for a cabin that has no collider.
 */
#include "economy/cabin_door.hpp"

#include "platform/physics/collider.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

bool InsideCabin(const platform::Object& cabin, const platform::Collider& body) {
  const platform::Collider* door = cabin.get_component<platform::Collider>();
  if (!door) return false;
  platform::Vec3 at = body.object().position();
  // Levelling the height leaves x and z to decide.
  at.y = cabin.position().y;
  return door->bounds().contains(at);
}

}  // namespace burrow
