#pragma once
// The level behaviours and their table rows under the names the scene files use.

namespace platform {
class TypeRegistry;
}

namespace burrow {

// Call once at start-up with the game's other types.
void register_level_types(platform::TypeRegistry& registry);

}  // namespace burrow
