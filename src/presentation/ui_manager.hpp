#pragma once
// The user-interface manager: the only writer of the game state. This holds the start of play
// (the tap or drag on the start screen, the short transition, the swap to the play screen), the
// HUD counters the wallet and the pile write, the gauge of the carried stack, and the recruiter
// cabin's shop panel with its price labels.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/tween/ease.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/world_text.hpp"

namespace burrow {

// How play is started from the start screen.
enum class StartButton : std::int32_t {
  SIMPLE = 0,  // a button
  SLIDE = 1,   // a drag
};

// One screen: its root object and how long its hide animation takes.
struct UIScreenClass {
  std::string About;                          // designer's label
  platform::Ref<platform::Object> ScreenObject;  // shown and hidden as a whole
  float Startdelay = 0;                       // not read
  float EndDelay = 0.5f;                      // [s] before a hidden screen is switched off
};

class UiManager : public platform::Behaviour {
 public:
  static inline platform::Ref<UiManager> Instance;

  UIScreenClass StartScreen;
  UIScreenClass GamePlayScreen;
  StartButton currentStartButton = StartButton::SIMPLE;

  std::vector<platform::Ref<platform::UiText>> CoinTxtHeader;  // coin counters, all alike
  std::vector<platform::Ref<platform::UiText>> GemsTxtHeader;  // gem counters
  // Price labels of the player shop's carry, recruit and speed buttons.
  platform::Ref<platform::UiText> AntUpdatePriceText;
  platform::Ref<platform::UiText> RecruitePriceText;
  platform::Ref<platform::UiText> SpeedPriceText;
  platform::Ref<platform::UiImage> stackFillimg;   // fill gauge of the carried stack
  platform::Ref<platform::UiText> stackFilltxt;    // "(count/capacity)"
  platform::Ref<platform::Animator> StackfillBlink;  // on while full; its object has an image
  platform::Ref<platform::WorldText> CashTxt;      // cash waiting on the cash pile
  float CashValue = 0;                             // what CashTxt shows
  platform::Ref<platform::UiRect> CabinRecruiterObject;  // the recruiter cabin's shop panel
  platform::Ease ShopObjectMoveEase = platform::Ease::Unset;  // easing of the shop panels
  bool isShopOn = false;  // a shop panel is out; one flag for every shop panel

  static constexpr float kStartDelay = 0.2f;     // [s] from the tap to PLAYING
  static constexpr float kPanelMoveTime = 0.5f;  // [s] a panel slides in or out
  static constexpr platform::Vec2 kRecruiterShopIn{0, 330};    // [canvas units]
  static constexpr platform::Vec2 kRecruiterShopOut{0, -350};  // [canvas units]

  // From START only: TRANSITION now, PLAYING 0.2 s later, and the play screen after the start
  // screen's hide delay.
  void TapToPlay();
  void StarWithSomeDelay();
  platform::Sequence TurnOffStartScreenandTurnOnGamePlayScreen();

  // The HUD counters, each written with ScoreShow.
  void UpdateCointxtHeader(float amount);
  void UpdateGemstxtHeader(float amount);
  // Adds to (or, negative, takes from) the cash shown on the pile.
  void CashHandle(float cashvalue);
  // The gauge of the carried stack: cubes in the bag over what the trail carries, blinking when
  // full. On start, every frame, and after every change to the bag.
  void UpdateStackUIFill();
  // "Buy \n $" and the price on the carry, recruit and speed buttons.
  void ShowShopPriceTexts();

  // The recruiter cabin's panel. A request matching isShopOn is ignored, whichever panel set it;
  // otherwise the flag follows and the panel slides in or out.
  void ExecuteCabinRecruiterShop(bool on);
  // The same, then the camera's shop view, whether or not the panel moved.
  void ExecuteCabinRecruiterShopDirect(bool on);
  // Slide the panel regardless of the flag.
  void TurnOnCabinRecruiterShop();
  void TurnOffCabinRecruiterShop();

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void MovePanel(platform::UiRect* panel, platform::Vec2 to, platform::Ease ease);
  // Calls into behaviours that do not exist yet; each does nothing until they do.
  void CameraToShop() {}                                        // CameraAnimator
  [[nodiscard]] bool isTrippletOn() const { return false; }     // Booster
  [[nodiscard]] int TrippletPowerMultiplier() const { return 1; }  // Booster
};

}  // namespace burrow
