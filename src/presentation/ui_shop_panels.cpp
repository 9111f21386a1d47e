// The sliding panels: one shared flag per group says whether a panel of it is out; each panel
// slides in and out; the booster timer panels slide beside them.

#include <cstddef>

#include "economy/booster.hpp"
#include "platform/format/number_text.hpp"
#include "platform/tween/tween.hpp"
#include "presentation/camera_animator.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

namespace {

const UiShopPanels::PanelDef& Def(Panel panel) {
  return UiShopPanels::kPanels[static_cast<std::size_t>(panel)];
}

}  // namespace

void UiManager::ExecutePanel(Panel panel, bool on) {
  bool& flag = Def(panel).power ? isPowerPopUp : isShopOn;
  if (on == flag) return;
  flag = on;
  SlidePanel(panel, on);
}

void UiManager::ExecutePanelDirect(Panel panel, bool on) {
  ExecutePanel(panel, on);
  if (CameraAnimator* cam = CameraAnimator::Instance.get()) cam->CameraToShop();
}

void UiManager::SlidePanel(Panel panel, bool in) {
  const PanelDef& def = Def(panel);
  MovePanel((this->*def.rect).get(), in ? def.in : def.out,
            def.power ? PowerPopUpMoveEase : ShopObjectMoveEase);
}

void UiManager::ResetPos() {
  for (Rect UiShopPanels::*rect : {&UiShopPanels::CabinRecruiterObject,
                                   &UiShopPanels::CabinUpdateObject, &UiShopPanels::CabinSpeedObject})
    if (platform::UiRect* panel = (this->*rect).get()) panel->anchored_position = kSideOut;
}

void UiManager::TurnOnPowerTimerObject(int powerindex) {
  if (powerindex < 0 || powerindex >= static_cast<int>(kTimers.size())) return;
  const TimerDef& def = kTimers[static_cast<std::size_t>(powerindex)];
  MovePanel((this->*def.rect).get(), {kTimerIn, def.y}, PowerPopUpMoveEase);
}

void UiManager::TurnOffPowerTimerObject(int powerindex) {
  if (powerindex < 0 || powerindex >= static_cast<int>(kTimers.size())) return;
  const TimerDef& def = kTimers[static_cast<std::size_t>(powerindex)];
  MovePanel((this->*def.rect).get(), {kTimerOut, def.y}, PowerPopUpMoveEase);
}

void UiManager::ShowPowerTime(int powerindex, float remaining) {
  if (powerindex < 0 || powerindex >= static_cast<int>(kTimers.size())) return;
  if (platform::UiText* text = (this->*kTimers[static_cast<std::size_t>(powerindex)].text).get())
    text->text = platform::clock_text(remaining);
}

void UiManager::OnMountPressed_PowerDrill() {
  if (Booster* booster = Booster::Instance.get()) booster->StartPower();
}
void UiManager::OnMountPressed_PowerMagnet() {
  if (Booster* booster = Booster::Instance.get()) booster->StartMagnetPower();
}
void UiManager::OnMountPressed_PowerBoxTripple() {
  if (Booster* booster = Booster::Instance.get()) booster->StartBoxTrippletPower();
}
void UiManager::OnMountPressed_PowerAntadd() {
  if (Booster* booster = Booster::Instance.get()) booster->StartAntAddPower();
}

void UiManager::MovePanel(platform::UiRect* panel, platform::Vec2 to, platform::Ease ease) {
  if (!panel) return;
  // A slide started while another still runs takes over: tweens advance in the order they were
  // made, so the newer one writes last every frame.
  platform::tween::anchored_position(*panel, to, kPanelMoveTime).set_ease(ease);
}

}  // namespace burrow
