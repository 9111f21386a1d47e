#pragma once
// The user-interface manager: the only writer of the game state. Its concerns each keep their
// state in their own struct and their code in their own source file:
//   ui_manager.cpp      life cycle
//   ui_screens.*        the start of play (the tap or drag, the transition, the screen swap),
//                       the level map and the level's progress bar
//   ui_hud.*            the coin and gem counters, the stack gauge, the pile's cash, price labels
//   ui_shop_panels.*    the shop panels that slide in and out

#include <string_view>

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/tween/ease.hpp"
#include "platform/ui/ui_rect.hpp"
#include "presentation/ui_hud.hpp"
#include "presentation/ui_screens.hpp"
#include "presentation/ui_shop_panels.hpp"

namespace burrow {

class UiManager : public platform::Behaviour,
                  public UiScreens,
                  public UiHud,
                  public UiShopPanels {
 public:
  static inline platform::Ref<UiManager> Instance;

  // From START only: TRANSITION now, PLAYING 0.2 s later, and the play screen after the start
  // screen's hide delay.
  void TapToPlay();
  void StarWithSomeDelay();
  platform::Sequence TurnOffStartScreenandTurnOnGamePlayScreen();
  // The level's progress bar. Not built yet: there is no bar to fill.
  void UpdateLevelProgress();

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
};

}  // namespace burrow
