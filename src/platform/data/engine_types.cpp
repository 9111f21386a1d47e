/*
 * Fills one registry with the engine's own types by calling each module's registration function in
 * turn.
 */
#include "platform/data/engine_type_groups.hpp"
#include "platform/data/type_registry.hpp"

namespace platform {

void register_engine_types(TypeRegistry& r) {
  register_physics_types(r);
  register_render_types(r);
  register_ui_types(r);
  register_anim_types(r);
  register_camera_types(r);
  register_nav_types(r);
  register_tween_types(r);
}

}  // namespace platform
