#include "platform/scene/component.hpp"

#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

bool Component::is_active_and_enabled() const noexcept {
  return enabled_ && object_ && object_->active_in_hierarchy();
}

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_ || !awoken_ || !object_->active_in_hierarchy()) return;
  if (enabled && !enable_called_) {
    enable_called_ = true;
    on_enable();
    if (is_behaviour_) object_->scene_->queue_start(static_cast<Behaviour&>(*this));
  } else if (!enabled && enable_called_) {
    enable_called_ = false;
    on_disable();
  }
}

}  // namespace platform
