/*
 * Looks up the current scene's registry, or null without a scene.
 */
#include "platform/render/render_registry.hpp"

namespace platform {

RenderRegistry* RenderRegistry::of_current_scene() {
  Scene* scene = Scene::current();
  return scene ? scene->system<RenderRegistry>() : nullptr;
}

}  // namespace platform
