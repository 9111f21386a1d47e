#pragma once
// The user-interface manager: the only writer of the game state. Its concerns each keep their
// state in their own struct and their code in their own source file:
//   ui_manager.cpp      life cycle
//   ui_screens.*        the start of play (the tap or drag, the transition, the screen swap),
//                       the level map and the level's progress bar
//   ui_hud.*            the coin and gem counters, the stack gauge, the pile's cash, price labels
//   ui_shop_panels.*    the shop panels that slide in and out

#include <string>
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

  // The screen being shown ("StartScreen", "GamePlayScreen", "GameWinScreen", "GameOverScreen"),
  // or empty when none is.
  [[nodiscard]] std::string CurrentScreen() const;

  // The settings pop-up over either screen.
  void TapToSetting();
  void TapToSettingClose();
  platform::Sequence IESettingClose();
  // The haptic switch: flips the stored mute flag and the icon.
  void OnHapticPressed();
  // "isHapticOn": 0 while haptics play (the key says the opposite of what it holds).
  [[nodiscard]] static int isHapticOn();

  // The level map: one entry per level 0..LevelCount, entry i at lDatas[i].
  void SetUpMap();
  // A request equal to isMapUp is ignored.
  void ExecuteMap(bool on);
  void TurnOnMap();
  void TurnOffMap();
  // The bar: currentCoin over the level's goal; at the goal, the yellow look and the way to the
  // next level on the map.
  void UpdateLevelProgress();
  void UpdateLevelProgressTutorial();
  void UpdateTargetProgression(int progress);
  // The level's coin goal is met.
  [[nodiscard]] bool LevelGoalMet() const;

  // Both advance to the next level and reload the scene behind a fade; the first press wins.
  void OnPressedRestart();
  void OnPressedNextLevelButton();
  // The tutorial door and the first bridge's key.
  void openLevel1Bridge();

  // The end of a level: the play screen gives way to the win (or game-over) screen.
  platform::Sequence GameWinScreenOn();
  platform::Sequence GameOverScreenOn();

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
  void ApplyStartButtonMode();
};

}  // namespace burrow
