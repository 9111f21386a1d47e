#pragma once
// Pointers that show the way: the sell arrow while the bag is full, the shop arrows, the ground
// pointer under a target.
//
// Not built yet: no pointer shows, and the ground pointer has no target until one is set.

#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

class Indicator : public platform::Behaviour {
 public:
  static inline platform::Ref<Indicator> Instance;

  platform::Ref<platform::Object> CircularTargetObject;  // where the ground pointer goes; none hides it

  // Shows the sell arrow when the leader's bag is full.
  void CheckForIndicatorchange();
  // The bag was emptied: the shop arrows re-check, the sell arrow hides.
  void TurnOffSellIndicator();
  // Every fruit cabin re-checks its own arrow.
  void UpdateArrowstatus();
  // A rock's item was set up: the ground pointer hides.
  void TurnOffIndicator();
  void SetUpStartCirclularIndicator(platform::Object& t, int index);
  void SetUpStartCirclularIndicatorDirect(platform::Object& t, int index);

 protected:
  void awake() override;
};

}  // namespace burrow
