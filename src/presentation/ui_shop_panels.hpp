#pragma once
// The sliding panels' state: the booster and offer panels (one flag for the six of them), the
// shop panels (one flag for the seven), and the booster timer panels. Each panel slides in from
// the screen edge and back out; one flag per group keeps only one panel of the group out.

#include <array>
#include <cstdint>

#include "platform/math/math.hpp"
#include "platform/scene/ref.hpp"
#include "platform/tween/ease.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"

namespace burrow {

// Every sliding panel, in the order of the table below.
enum class Panel : std::uint8_t {
  PowerDrill, PowerMagnet, PowerBoxTripple, PowerAntAdd, Key, Farm,       // isPowerPopUp
  CabinRecruiter, CabinAIRecruiter, CabinUpdate, CabinSpeed, AiUpgrade,   // isShopOn
  BattleAntUpgrade, QueenAntUpgrade,
};

struct UiShopPanels {
  using Rect = platform::Ref<platform::UiRect>;

  Rect PowerPopUpObject;            // the drill booster's panel
  Rect PowerPopUpMagnetObject;
  Rect PowerPopUpBoxTrippleObject;
  Rect PowerPopUpAntAddObject;
  Rect PowerPopUpFarmObject;        // the farm upgrade's offer
  Rect PowerPopUpKeyObject;         // the key's offer
  // The booster timer panels, by power index 0..3 (drill, magnet, triple box, extra ants).
  Rect PowerTimerObject;
  Rect PowerTimerMagnetObject;
  Rect PowerTimerBoxTrippletObject;
  Rect PowerTimerAntAddObject;
  // What each booster has left, in the "0:00" pattern.
  platform::Ref<platform::UiText> UIBoosterDrillText;
  platform::Ref<platform::UiText> UIBoosterMagnetText;
  platform::Ref<platform::UiText> UIBoosterBoxTrippletText;
  platform::Ref<platform::UiText> UIBoosterAddAntText;
  platform::Ease PowerPopUpMoveEase = platform::Ease::Unset;  // booster and timer panels
  bool isPowerPopUp = false;  // a booster or offer panel is out; one flag for the six

  Rect CabinRecruiterObject;    // the recruiter cabin's shop panel
  Rect CabinAIRecruiterObject;  // the worker cabin's
  Rect CabinUpdateObject;
  Rect CabinSpeedObject;
  Rect AiUpgradeObject;         // the worker pad's
  Rect BattleAntUpgradeObject;
  Rect QueenAntUpgradeObject;
  platform::Ease ShopObjectMoveEase = platform::Ease::Unset;  // easing of the shop panels
  bool isShopOn = false;  // a shop panel is out; one flag for every shop panel

  static constexpr float kPanelMoveTime = 0.5f;  // [s] a panel slides in or out
  static constexpr platform::Vec2 kRecruiterShopIn{0, 330};    // [canvas units]
  static constexpr platform::Vec2 kRecruiterShopOut{0, -350};  // [canvas units]
  static constexpr float kTimerIn = -150, kTimerOut = 150;     // [canvas units] timer panel x

  // One panel: where it is, which flag it shares, where it slides.
  struct PanelDef {
    Rect UiShopPanels::*rect;
    bool power;  // shares isPowerPopUp (and PowerPopUpMoveEase); else isShopOn
    platform::Vec2 in, out;
  };
  static constexpr platform::Vec2 kIn{0, 340}, kOut{0, -600};
  static constexpr platform::Vec2 kSideIn{300, 340}, kSideOut{-500, 340};
  static constexpr std::array<PanelDef, 13> kPanels{{
      {&UiShopPanels::PowerPopUpObject, true, kIn, kOut},
      {&UiShopPanels::PowerPopUpMagnetObject, true, kIn, kOut},
      {&UiShopPanels::PowerPopUpBoxTrippleObject, true, kIn, kOut},
      {&UiShopPanels::PowerPopUpAntAddObject, true, kIn, kOut},
      {&UiShopPanels::PowerPopUpKeyObject, true, kIn, kOut},
      {&UiShopPanels::PowerPopUpFarmObject, true, kIn, kOut},
      {&UiShopPanels::CabinRecruiterObject, false, kRecruiterShopIn, kRecruiterShopOut},
      {&UiShopPanels::CabinAIRecruiterObject, false, kIn, kOut},
      {&UiShopPanels::CabinUpdateObject, false, kSideIn, kSideOut},
      {&UiShopPanels::CabinSpeedObject, false, kSideIn, kSideOut},
      {&UiShopPanels::AiUpgradeObject, false, kIn, kOut},
      {&UiShopPanels::BattleAntUpgradeObject, false, kIn, kOut},
      {&UiShopPanels::QueenAntUpgradeObject, false, kIn, kOut},
  }};
  // The timer panels by power index, with the height of each one's row.
  struct TimerDef {
    Rect UiShopPanels::*rect;
    platform::Ref<platform::UiText> UiShopPanels::*text;
    float y;
  };
  static constexpr std::array<TimerDef, 4> kTimers{{
      {&UiShopPanels::PowerTimerObject, &UiShopPanels::UIBoosterDrillText, -500},
      {&UiShopPanels::PowerTimerMagnetObject, &UiShopPanels::UIBoosterMagnetText, -700},
      {&UiShopPanels::PowerTimerBoxTrippletObject, &UiShopPanels::UIBoosterBoxTrippletText, -900},
      {&UiShopPanels::PowerTimerAntAddObject, &UiShopPanels::UIBoosterAddAntText, -1100},
  }};
};

}  // namespace burrow
