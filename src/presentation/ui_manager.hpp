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
  // The sound switch: flips the stored "SoundMuted" flag, the engine's mute and the icon.
  void OnSoundPressed();
  // The stored flag onto the engine's mute and the icon (start of every scene).
  void ApplySoundSetting();

  // The level map: one entry per level 0..LevelCount, entry i at lDatas[i].
  void SetUpMap();
  // A request equal to isMapUp is ignored.
  void ExecuteMap(bool on);
  void TurnOnMap();
  void TurnOffMap();
  // The map's close button. The leader cannot move while the map shows, so without it a player
  // who walked into the map cabin could never walk out again; the map shows again on re-entry.
  void OnPressedCloseMap() { ExecuteMap(false); }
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

  // The coin counters' animation: the header's value, the animation, then the value with what
  // the screens add.
  platform::Sequence CoinAnim();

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

  // The sliding panels. An Execute call that matches its group's flag is ignored, whichever
  // panel of the group set it; otherwise the flag follows and the panel slides in or out. The
  // Direct ones then swing the camera to the shop view, whether or not the panel moved.
  void ExecutePanel(Panel panel, bool on);
  void ExecutePanelDirect(Panel panel, bool on);
  // Slides the panel regardless of the flag (the TurnOn / TurnOff pairs).
  void SlidePanel(Panel panel, bool in);
  void ExecutePowerPopUp(bool on) { ExecutePanel(Panel::PowerDrill, on); }
  void ExecutePowerMagnetPopUp(bool on) { ExecutePanel(Panel::PowerMagnet, on); }
  void ExecutePowerBoxtripplePopUp(bool on) { ExecutePanel(Panel::PowerBoxTripple, on); }
  void ExecutePowerAntAddPopUp(bool on) { ExecutePanel(Panel::PowerAntAdd, on); }
  void ExecuteKeyPopUp(bool on) { ExecutePanel(Panel::Key, on); }
  void ExecuteFarmPopUp(bool on) { ExecutePanel(Panel::Farm, on); }
  void ExecuteCabinRecruiterShop(bool on) { ExecutePanel(Panel::CabinRecruiter, on); }
  void ExecuteAICabinRecruiterShop(bool on) { ExecutePanel(Panel::CabinAIRecruiter, on); }
  void ExecuteCabinUpdateShop(bool on) { ExecutePanel(Panel::CabinUpdate, on); }
  void ExecuteCabinSpeedShop(bool on) { ExecutePanel(Panel::CabinSpeed, on); }
  void ExecuteAIUpgradeShop(bool on) { ExecutePanel(Panel::AiUpgrade, on); }
  void ExecuteBattleAntUpdateShopDirect(bool on) { ExecutePanelDirect(Panel::BattleAntUpgrade, on); }
  void ExecuteQueenAntUpdateShopDirect(bool on) { ExecutePanelDirect(Panel::QueenAntUpgrade, on); }
  void ExecuteAICabinRecruiterShopDirect(bool on) { ExecutePanelDirect(Panel::CabinAIRecruiter, on); }
  void ExecuteCabinRecruiterShopDirect(bool on) { ExecutePanelDirect(Panel::CabinRecruiter, on); }
  void TurnOnPowerPopUpDrill() { SlidePanel(Panel::PowerDrill, true); }
  void TurnOffPowerPopUpDrill() { SlidePanel(Panel::PowerDrill, false); }
  void TurnOnPowerPopUpMagnet() { SlidePanel(Panel::PowerMagnet, true); }
  void TurnOffPowerPopUpMagnet() { SlidePanel(Panel::PowerMagnet, false); }
  void TurnOnPowerPopUpBoxTripple() { SlidePanel(Panel::PowerBoxTripple, true); }
  void TurnOffPowerPopUpBoxTripple() { SlidePanel(Panel::PowerBoxTripple, false); }
  void TurnOnPowerPopUpAntAdd() { SlidePanel(Panel::PowerAntAdd, true); }
  void TurnOffPowerPopUpAntAdd() { SlidePanel(Panel::PowerAntAdd, false); }
  void TurnOnKeyUp() { SlidePanel(Panel::Key, true); }
  void TurnOffKeyUp() { SlidePanel(Panel::Key, false); }
  void TurnOnFarmPopUp() { SlidePanel(Panel::Farm, true); }
  void TurnOffFarmPopUp() { SlidePanel(Panel::Farm, false); }
  void TurnOnCabinRecruiterShop() { SlidePanel(Panel::CabinRecruiter, true); }
  void TurnOffCabinRecruiterShop() { SlidePanel(Panel::CabinRecruiter, false); }
  void TurnOnAICabinRecruiterShop() { SlidePanel(Panel::CabinAIRecruiter, true); }
  void TurnOffAICabinRecruiterShop() { SlidePanel(Panel::CabinAIRecruiter, false); }
  void TurnOnCabinUpdateShop() { SlidePanel(Panel::CabinUpdate, true); }
  void TurnOffCabinUpdateShop() { SlidePanel(Panel::CabinUpdate, false); }
  void TurnOnCabinSpeedShop() { SlidePanel(Panel::CabinSpeed, true); }
  void TurnOffCabinSpeedShop() { SlidePanel(Panel::CabinSpeed, false); }
  void TurnOnAIUpgrade() { SlidePanel(Panel::AiUpgrade, true); }
  void TurnOffAIUpgrade() { SlidePanel(Panel::AiUpgrade, false); }
  void TurnOnBattleAntUpgrade() { SlidePanel(Panel::BattleAntUpgrade, true); }
  void TurnOffBattleAntUpgrade() { SlidePanel(Panel::BattleAntUpgrade, false); }
  void TurnOnQueenAntUpgrade() { SlidePanel(Panel::QueenAntUpgrade, true); }
  void TurnOffQueenAntUpgrade() { SlidePanel(Panel::QueenAntUpgrade, false); }
  // The three side panels back to their out place at once, without a slide.
  void ResetPos();
  // A booster's timer panel (power index 0..3) in or out; any other index does nothing.
  void TurnOnPowerTimerObject(int powerindex);
  void TurnOffPowerTimerObject(int powerindex);
  // What a booster has left on its timer panel, in the "0:00" pattern.
  void ShowPowerTime(int powerindex, float remaining);
  // The booster panels' buttons.
  void OnMountPressed_PowerDrill();
  void OnMountPressed_PowerMagnet();
  void OnMountPressed_PowerBoxTripple();
  void OnMountPressed_PowerAntadd();

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void MovePanel(platform::UiRect* panel, platform::Vec2 to, platform::Ease ease);
  void ApplyStartButtonMode();
};

}  // namespace burrow
