/*
 * Keeps the sprite listed in the current scene's render registry while enabled, and does nothing
 * without one.
 */
#include "platform/render/sprite_renderer.hpp"

#include "platform/render/render_registry.hpp"

namespace platform {

void SpriteRenderer::on_enable() {
  registry_ = RenderRegistry::of_current_scene();
  if (registry_) registry_->add(*this);
}

void SpriteRenderer::on_disable() {
  if (registry_) registry_->remove(*this);
  registry_ = nullptr;
}

}  // namespace platform
