#pragma once
// Pointers that show the way: the sell arrow while the bag is full (arrow 0), the shop arrows,
// and the ground pointer that glides under a target. An arrow with a target in ArrowTargets
// stands on the HUD over that target, held inside the screen's edge when the target is off it.

#include <cstdint>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

class CabinUnlockRecruiter;

class Indicator : public platform::Behaviour {
 public:
  static inline platform::Ref<Indicator> Instance;

  platform::Ref<platform::Object> CircularDummyObject;   // the ground pointer
  platform::Ref<platform::Object> CircularTargetObject;  // where the ground pointer goes; none hides it
  std::vector<platform::Ref<platform::Object>> Arrows;   // the HUD arrows; 0 is the sell arrow
  std::vector<platform::Ref<platform::Object>> ArrowTargets;  // what each arrow points at; none: it
                                                              // stays put; a target that goes
                                                              // hides its arrow (one warning)
  float EdgeMargin = 0.08f;  // [share of the screen] an edge arrow keeps this far inside
  bool firstClaimDone = false;  // TurnOffIndicator has run once

  // Shows the sell arrow when the leader's bag is full.
  void CheckForIndicatorchange();
  // Shows arrow `index` unless an arrow from 1 on already shows (the sell arrow never blocks).
  void StartIndicator(int index);
  // The bag was emptied: the shop arrows re-check, the sell arrow hides.
  void TurnOffSellIndicator();
  // Every fruit cabin re-checks its own arrow.
  void UpdateArrowstatus();
  // A rock's item was set up: the ground pointer hides (and the first time, the sell arrow shows).
  void TurnOffIndicator();
  [[nodiscard]] bool isAnyArrowIsOn() const;
  void SetUpStartCirclularIndicator(platform::Object& t, int index);
  void SetUpStartCirclularIndicatorDirect(platform::Object& t, int index);

 protected:
  void awake() override;
  void update() override;

 private:
  void PlaceArrow(platform::Object& arrow, const platform::Object& target) const;
  // An arrow whose target was there and is gone points at nothing: hidden, said once.
  void LoseTarget(std::size_t arrow);
  platform::NotCopied<std::vector<std::uint8_t>> hadTarget_;  // per ArrowTargets entry
  platform::NotCopied<std::vector<std::uint8_t>> lostReported_;
  platform::NotCopied<std::vector<CabinUnlockRecruiter*>> cabins_;  // UpdateArrowstatus's list
};

}  // namespace burrow
