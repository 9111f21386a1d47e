#pragma once
// Plays prepared tweens each time an animation controller enters one state: how the queen's
// body heaves while she plays "Ant_LayEgg" and an egg wobbles while it plays "Hatch". The
// controller is on this object or above it.

#include <string>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/ref.hpp"
#include "platform/tween/tween_animation.hpp"

namespace burrow {

class TweensInState : public platform::Behaviour {
 public:
  std::string state;                                       // the state that plays them
  std::vector<platform::Ref<platform::TweenAnimation>> tweens;  // restarted as it begins

 protected:
  void late_update() override;

 private:
  platform::NotCopied<bool> inState_;
  platform::NotCopied<float> lastTime_;
};

}  // namespace burrow
