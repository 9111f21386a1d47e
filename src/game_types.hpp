#pragma once
// The game's behaviours, rows and enums under the names the scene files use.

namespace platform {
class TypeRegistry;
}

namespace burrow {

// Registers every game type that exists so far, with its public fields, and the game's tags.
// Call once at start-up, after platform::register_engine_types.
void register_game_types(platform::TypeRegistry& registry);

}  // namespace burrow
