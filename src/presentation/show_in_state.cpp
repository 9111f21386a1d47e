/*
 * Sets the text's alpha from the animator late in the frame: zero outside the state, full inside
 * it, falling over its last part.
 */
#include "presentation/show_in_state.hpp"

#include <algorithm>

#include "platform/anim/animator.hpp"
#include "platform/scene/object.hpp"
#include "platform/ui/world_text.hpp"

namespace burrow {

void ShowInState::late_update() {
  const auto* animator = object().get_component<platform::Animator>();
  auto* text = object().get_component<platform::WorldText>();
  if (!animator || !text) return;
  float alpha = 0;
  if (animator->is_in_state(state)) {
    const float left = 1 - std::clamp(animator->normalized_time(), 0.0f, 1.0f);
    // At time 0.85 with fadeOut 0.3, left is 0.15 and alpha 0.5.
    alpha = fadeOut > 0 ? std::clamp(left / fadeOut, 0.0f, 1.0f) : 1.0f;
  }
  text->color.a = alpha;
}

}  // namespace burrow
