#pragma once
// The economy's behaviours and rows under the names the scene files use.

namespace platform {
class TypeRegistry;
}

namespace burrow {

// Call once at start-up with the game's other types (after the engine's: the shop buttons use
// UiButton, UiImage and UiText).
void register_economy_types(platform::TypeRegistry& registry);

}  // namespace burrow
