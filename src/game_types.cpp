/*
 * One call hands the same registry to each folder's register function in turn, so a new type is
 * added in its folder's function and only a new folder needs a line here.
 */
#include "game_types.hpp"

#include "colony/colony_types.hpp"
#include "core/core_types.hpp"
#include "economy/economy_types.hpp"
#include "levels/level_types.hpp"
#include "player/player_types.hpp"
#include "presentation/presentation_types.hpp"
#include "soil/soil_types.hpp"
#include "workers/worker_types.hpp"

namespace burrow {

void register_game_types(platform::TypeRegistry& r) {
  // The folders in their order; core first, for the tags.
  register_core_types(r);
  register_soil_types(r);
  register_level_types(r);
  register_economy_types(r);
  register_player_types(r);
  register_colony_types(r);
  register_worker_types(r);
  register_presentation_types(r);
}

}  // namespace burrow
