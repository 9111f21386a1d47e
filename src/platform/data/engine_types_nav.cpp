/*
 * Describes NavAgent to the type registry: its two speeds, each with a range, and the three
 * switches that turn searching, following and smoothing on or off from a data file.
 */
#include "platform/data/engine_type_groups.hpp"
#include "platform/data/ranges.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/nav/nav_agent.hpp"

namespace platform {

void register_nav_types(TypeRegistry& r) {
  r.component<NavAgent>("NavAgent")
      .field("maxSpeed", &NavAgent::max_speed)
      .range(ranges::kSpeed)
      .field("turnSpeed", &NavAgent::turn_speed)
      .range(0, 100000)
      .field("searchEnabled", &NavAgent::search_enabled)
      .field("followEnabled", &NavAgent::follow_enabled)
      .field("smoothEnabled", &NavAgent::smooth_enabled);
}

}  // namespace platform
