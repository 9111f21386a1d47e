#pragma once
// The leader ant's behaviours and records under the names the scene files use.

namespace platform {
class TypeRegistry;
}

namespace burrow {

// Call once at start-up with the game's other types (after the engine's).
void register_player_types(platform::TypeRegistry& registry);

}  // namespace burrow
