#pragma once
// The colony's behaviours (queen, soldiers, spiders) under the names the scene files use.

namespace platform {
class TypeRegistry;
}

namespace burrow {

void register_colony_types(platform::TypeRegistry& registry);

}  // namespace burrow
