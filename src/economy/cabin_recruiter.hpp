#pragma once
// The recruiter cabin: standing in its door opens the player shop (recruit, carry, speed) and
// swings the camera to the upgrade view; walking out closes the shop again. Contacts from parts of
// the ant count only by where the ant's own position lies, taken at the cabin's height.

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class CabinRecruiter : public platform::Behaviour {
 public:
  static inline platform::Ref<CabinRecruiter> Instance;

  static constexpr float kFirstOpenDelay = 0.1f;  // [s] before the shop opens the first time

  bool isClosed = true;  // the shop may be opened

  // Opens the shop: after 0.1 s the first time ever (and remembers that), else next frame.
  platform::Sequence UiDelay();

 protected:
  void awake() override;
  void on_trigger_stay(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;
};

}  // namespace burrow
