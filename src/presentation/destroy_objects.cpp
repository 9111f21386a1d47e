/*
 * Remembers the layer of whichever object entered the trigger last, overwriting the previous one.
 */
#include "presentation/destroy_objects.hpp"

#include "platform/physics/collider.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

void DestroyObjects::on_trigger_enter(platform::Collider& other) {
  lastLayer_ = other.object().layer;
}

}  // namespace burrow
