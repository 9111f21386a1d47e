// The shop panels: one shared flag says whether a panel is out; each panel slides in and out.

#include "platform/tween/tween.hpp"
#include "presentation/camera_animator.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

void UiManager::ExecuteCabinRecruiterShop(bool on) {
  if (on == isShopOn) return;
  isShopOn = on;
  if (on)
    TurnOnCabinRecruiterShop();
  else
    TurnOffCabinRecruiterShop();
}

void UiManager::ExecuteCabinRecruiterShopDirect(bool on) {
  if (on != isShopOn) {
    isShopOn = on;
    if (on)
      TurnOnCabinRecruiterShop();
    else
      TurnOffCabinRecruiterShop();
  }
  if (CameraAnimator* cam = CameraAnimator::Instance.get()) cam->CameraToShop();
}

void UiManager::TurnOnCabinRecruiterShop() {
  MovePanel(CabinRecruiterObject.get(), kRecruiterShopIn, ShopObjectMoveEase);
}

void UiManager::TurnOffCabinRecruiterShop() {
  MovePanel(CabinRecruiterObject.get(), kRecruiterShopOut, ShopObjectMoveEase);
}

void UiManager::MovePanel(platform::UiRect* panel, platform::Vec2 to, platform::Ease ease) {
  if (!panel) return;
  // A slide started while another still runs takes over: tweens advance in the order they were
  // made, so the newer one writes last every frame.
  platform::tween::anchored_position(*panel, to, kPanelMoveTime).set_ease(ease);
}

}  // namespace burrow
