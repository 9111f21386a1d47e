#pragma once
// The worker ants' behaviours under the names the scene files use.

namespace platform {
class TypeRegistry;
}

namespace burrow {

void register_worker_types(platform::TypeRegistry& registry);

}  // namespace burrow
