#pragma once
// The soil's behaviours and rows under the names the scene files use.

namespace platform {
class TypeRegistry;
}

namespace burrow {

// Call once at start-up with the game's other types (after the engine's: the soil's fields use
// Material, Collider, MeshRenderer, MeshFilter and Animator).
void register_soil_types(platform::TypeRegistry& registry);

}  // namespace burrow
