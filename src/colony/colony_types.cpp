#include "colony/colony_types.hpp"

#include "colony/queen_controller.hpp"
#include "platform/data/type_registry.hpp"

namespace burrow {

void register_colony_types(platform::TypeRegistry& r) {
  r.behaviour<QueenController>("QueenController");
}

}  // namespace burrow
