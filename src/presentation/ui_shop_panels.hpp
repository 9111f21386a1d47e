#pragma once
// The shop panels' state: each panel slides in from below while the leader stands in its cabin.
// One flag covers every panel, so only one is ever out.

#include "platform/math/math.hpp"
#include "platform/scene/ref.hpp"
#include "platform/tween/ease.hpp"
#include "platform/ui/ui_rect.hpp"

namespace burrow {

struct UiShopPanels {
  platform::Ref<platform::UiRect> CabinRecruiterObject;  // the recruiter cabin's shop panel
  platform::Ease ShopObjectMoveEase = platform::Ease::Unset;  // easing of the shop panels
  bool isShopOn = false;  // a shop panel is out; one flag for every shop panel

  static constexpr float kPanelMoveTime = 0.5f;  // [s] a panel slides in or out
  static constexpr platform::Vec2 kRecruiterShopIn{0, 330};    // [canvas units]
  static constexpr platform::Vec2 kRecruiterShopOut{0, -350};  // [canvas units]
};

}  // namespace burrow
