#pragma once
// The game core's managers, rows and enums, and the game's tags, under the names the scene files use.

namespace platform {
class TypeRegistry;
}

namespace burrow {

// Call first of the game's types: the tags are checked by every later file.
void register_core_types(platform::TypeRegistry& registry);

}  // namespace burrow
