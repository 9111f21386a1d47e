#pragma once
// A cabin's door test: contacts from parts of the ant count only by where the ant's own position
// lies, taken at the cabin's height, inside the cabin's collider bounds.

namespace platform {
class Collider;
class Object;
}  // namespace platform

namespace burrow {

[[nodiscard]] bool InsideCabin(const platform::Object& cabin, const platform::Collider& body);

}  // namespace burrow
