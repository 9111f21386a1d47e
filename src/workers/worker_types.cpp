#include "workers/worker_types.hpp"

#include "platform/data/type_registry.hpp"
#include "workers/ai_manager.hpp"

namespace burrow {

void register_worker_types(platform::TypeRegistry& r) {
  r.behaviour<AIManager>("AIManager");
}

}  // namespace burrow
