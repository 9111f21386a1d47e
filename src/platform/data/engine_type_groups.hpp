#pragma once
// Inside the data module: register_engine_types in parts, one per engine module, so that no file
// has to see every engine header at once.

namespace platform {

class TypeRegistry;

void register_physics_types(TypeRegistry& r);
void register_render_types(TypeRegistry& r);
void register_ui_types(TypeRegistry& r);
void register_anim_types(TypeRegistry& r);
void register_camera_types(TypeRegistry& r);
void register_nav_types(TypeRegistry& r);
void register_tween_types(TypeRegistry& r);

}  // namespace platform
