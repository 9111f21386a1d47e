#pragma once
// Shows the world text on its object while the object's animation controller plays one state,
// fading it out over the state's last part: how the floating "bag full" text appears when the
// leader plays "BagFullText" on it.

#include <string>

#include "platform/scene/behaviour.hpp"

namespace burrow {

class ShowInState : public platform::Behaviour {
 public:
  std::string state;    // the animation state that shows the text
  float fadeOut = 0.3f;  // [normalised state time] the last part of the state fades the text

 protected:
  void late_update() override;
};

}  // namespace burrow
