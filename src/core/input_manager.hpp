#pragma once
// Turns a drag on the start screen into the start of play, when the start screen is in slide mode.

#include <string_view>

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"

namespace burrow {

class InputManager : public platform::Behaviour {
 public:
  static inline platform::Ref<InputManager> Instance;

  static constexpr float kStartDrag = 0.1f;  // a longer drag starts play
  static constexpr float kLogDrag = 0.2f;    // drags this long are logged during play

  // Called with the current drag vector, in joystick units, every frame a drag is held.
  void DragInput(platform::Vec2 magnitude);

 protected:
  void awake() override;
  // Forwards the pointer's drag while it is held off the buttons.
  void update() override;
};

}  // namespace burrow
