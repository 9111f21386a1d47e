/*
 * Ties a component's enabled flag to its hooks and finds its type name through one process-wide
 * namer. The flag may change at any time, but hooks run only once the component is awake on an
 * active object.
 */
#include "platform/scene/component.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"

namespace platform {
namespace {

Component::TypeNamer g_type_namer = nullptr;

}  // namespace

void Component::set_type_namer(TypeNamer namer) noexcept { g_type_namer = namer; }

std::string_view Component::type_name() const {
  const std::string_view name = g_type_namer ? g_type_namer(*this) : std::string_view();
  return name.empty() ? "Component" : name;
}

void Component::fail_detached() {
  std::fputs("Component is not attached to an object: add it with Object::add_component\n", stderr);
  std::abort();
}

bool Component::is_active_and_enabled() const noexcept {
  return enabled_ && object_ && object_->active_in_hierarchy();
}

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_ || !awoken_ || !object_->active_in_hierarchy()) return;
  if (enabled && !enable_called_) {
    // Set before the hook runs, so a set_enabled(false) made inside on_enable still gets its
    // matching on_disable.
    enable_called_ = true;
    on_enable();
    if (is_behaviour_) object_->scene_->queue_start(static_cast<Behaviour&>(*this));
  } else if (!enabled && enable_called_) {
    enable_called_ = false;
    on_disable();
  }
}

}  // namespace platform
