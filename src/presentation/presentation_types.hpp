#pragma once
// The screens, HUD and presentation managers under the names the scene files use.

namespace platform {
class TypeRegistry;
}

namespace burrow {

void register_presentation_types(platform::TypeRegistry& registry);

}  // namespace burrow
