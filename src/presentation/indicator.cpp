#include "presentation/indicator.hpp"

#include "platform/scene/singleton.hpp"

namespace burrow {

void Indicator::awake() { platform::claim_instance(Instance, *this); }

void Indicator::CheckForIndicatorchange() {}
void Indicator::TurnOffSellIndicator() {}
void Indicator::UpdateArrowstatus() {}
void Indicator::TurnOffIndicator() {}
// These two do nothing in the game as designed: the pointer is placed through CircularTargetObject.
void Indicator::SetUpStartCirclularIndicator(platform::Object& /*t*/, int /*index*/) {}
void Indicator::SetUpStartCirclularIndicatorDirect(platform::Object& /*t*/, int /*index*/) {}

}  // namespace burrow
