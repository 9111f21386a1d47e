#include "presentation/tweens_in_state.hpp"

#include "platform/anim/animator.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

void TweensInState::late_update() {
  const auto* animator = object().get_component_in_parent<platform::Animator>();
  const bool in = animator && animator->is_in_state(state);
  const float time = in ? animator->normalized_time() : 0;
  // A state played again from its start begins anew even though it never left.
  const bool began = in && (!inState_ || time < lastTime_);
  inState_ = in;
  lastTime_ = time;
  if (!began) return;
  for (const auto& t : tweens)
    if (platform::TweenAnimation* tween = t.get()) tween->restart();
}

}  // namespace burrow
