// The screens: the start of play (the tap or drag, the transition, the screen swap), the settings
// pop-up with the haptic switch, and the win and game-over screens.

#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "levels/level_details.hpp"
#include "levels/level_manager.hpp"
#include "platform/audio/sound.hpp"
#include "platform/log/log.hpp"
#include "presentation/event_manager_sdk.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

namespace {

// An unassigned object is skipped, so a screen may leave it empty.
void SetActive(const platform::Ref<platform::Object>& object, bool on) {
  if (platform::Object* o = object.get()) o->set_active(on);
}

void PlayFromStart(const UIScreenClass& screen, std::string_view state) {
  if (platform::Animator* anim = screen.ScreenAnimatior.get()) anim->play(state, -1, 0);
}

}  // namespace

// SIMPLE turns its own objects on and the slide ones off, SLIDE the reverse. A value outside the
// two leaves both groups untouched.
void UiManager::ApplyStartButtonMode() {
  const bool simple = currentStartButton == StartButton::SIMPLE;
  if (!simple && currentStartButton != StartButton::SLIDE) return;
  for (const auto& o : startBtnObjectSimple) SetActive(o, simple);
  for (const auto& o : startBtnObjectSlide) SetActive(o, !simple);
}

// Leaving START before anything is scheduled makes a second tap return at the guard. Two timers
// then run side by side: kStartDelay to PLAYING and StartScreen.EndDelay to the screen swap. With
// 0.2 s and the default 0.5 s, play is on about 0.3 s before the play screen appears.
void UiManager::TapToPlay() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->currentGameState != GameStat::START) return;
  gm->currentGameState = GameStat::TRANSITION;
  platform::log_error("Tap ToPlay");
  invoke([this] { StarWithSomeDelay(); }, kStartDelay);
  start_sequence(TurnOffStartScreenandTurnOnGamePlayScreen());
}

// The state changes first, so the level's SetUp runs with PLAYING already set.
void UiManager::StarWithSomeDelay() {
  if (GameManager* gm = GameManager::Instance.get()) gm->currentGameState = GameStat::PLAYING;
  if (LevelDetails* level = LevelDetails::Instance.get()) level->SetUp();
}

platform::Sequence UiManager::TurnOffStartScreenandTurnOnGamePlayScreen() {
  co_await platform::wait_seconds(StartScreen.EndDelay);
  SetActive(StartScreen.ScreenObject, false);
  SetActive(GamePlayScreen.ScreenObject, true);
  if (GameManager* gm = GameManager::Instance.get()) gm->currentGameState = GameStat::PLAYING;
}

// The settings pop-up is not in the list, so while it is open the screen beneath is still the one
// reported.
std::string UiManager::CurrentScreen() const {
  // The end screens replace the play screen, which replaced the start screen.
  const std::pair<const UIScreenClass*, const char*> order[] = {
      {&GameWinScreen, "GameWinScreen"}, {&GameOverScreen, "GameOverScreen"},
      {&GamePlayScreen, "GamePlayScreen"}, {&StartScreen, "StartScreen"}};
  for (const auto& [screen, name] : order)
    if (const platform::Object* o = screen->ScreenObject.get(); o && o->active_in_hierarchy())
      return name;
  return {};
}

void UiManager::TapToSetting() {
  SetActive(SettingScreen.ScreenObject, true);
  PlayFromStart(SettingScreen, "SettingPopUpOn");
}

void UiManager::TapToSettingClose() { start_sequence(IESettingClose()); }

// The pop-up stays active for EndDelay so that its closing animation can be seen; switching it off
// at once would cut that short.
platform::Sequence UiManager::IESettingClose() {
  PlayFromStart(SettingScreen, "SettingPopUpoff");
  co_await platform::wait_seconds(SettingScreen.EndDelay);
  SetActive(SettingScreen.ScreenObject, false);
}

int UiManager::isHapticOn() { return keys::isHapticOn.get(); }

// Any nonzero flag counts as muted. The engine and the icon are both set from the one stored
// value, so they agree.
void UiManager::ApplySoundSetting() {
  const bool muted = keys::SoundMuted.get() != 0;
  platform::set_sound_muted(muted);
  if (platform::UiImage* icon = SoundImg.get()) icon->sprite = muted ? SoundOffSprite : SoundOnSprite;
}

void UiManager::OnSoundPressed() {
  // Stored first, because ApplySoundSetting reads the flag back.
  keys::SoundMuted.set(keys::SoundMuted.get() != 0 ? 0 : 1);
  ApplySoundSetting();
}

// A stored 1 becomes 0 with the on sprite, and 0 becomes 1 with the off sprite. Without an icon
// the flag still flips.
void UiManager::OnHapticPressed() {
  platform::UiImage* icon = HapticImg.get();
  if (isHapticOn() != 0) {
    if (icon) icon->sprite = HapticOnSprite;
    keys::isHapticOn.set(0);
    platform::log_info("Haptic on");
  } else {
    if (icon) icon->sprite = HapticOffSprite;
    keys::isHapticOn.set(1);
    platform::log_info("Haptic off");
  }
}

platform::Sequence UiManager::GameWinScreenOn() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->currentGameState != GameStat::PLAYING) co_return;
  // The state leaves PLAYING before the wait, so a repeated win or a game over during the hide
  // delay stops at the guard.
  gm->currentGameState = GameStat::COMPLETED;
  LevelManager* levels = LevelManager::Instance.get();
  if (levels) {
    levels->CurrentLevelIndex(levels->CurrentLevelIndex() + 1);
    levelAdvanced = true;
  }
  PlayFromStart(GamePlayScreen, "GamePlayOff");
  co_await platform::wait_seconds(GamePlayScreen.EndDelay);
  SetActive(GamePlayScreen.ScreenObject, false);
  SetActive(GameWinScreen.ScreenObject, true);
  PlayFromStart(GameWinScreen, "GameWinOn");
  for (const auto& o : WinParticleObject) SetActive(o, true);
  // The index is read after the advance above, so the event carries the new current level; without
  // a LevelManager it carries "0".
  if (EventManagerSDK* events = EventManagerSDK::Instance.get())
    events->SSGameWinEventCall(std::to_string(levels ? levels->CurrentLevelIndex() : 0));
}

// Shares the PLAYING guard with GameWinScreenOn, so whichever runs first decides the level's end.
// The level index is not advanced here.
platform::Sequence UiManager::GameOverScreenOn() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->currentGameState != GameStat::PLAYING) co_return;
  gm->currentGameState = GameStat::OVER;
  PlayFromStart(GamePlayScreen, "GamePlayOff");
  co_await platform::wait_seconds(GamePlayScreen.EndDelay);
  SetActive(GamePlayScreen.ScreenObject, false);
  SetActive(GameOverScreen.ScreenObject, true);
  PlayFromStart(GameOverScreen, "GameOverOn");
  const LevelManager* levels = LevelManager::Instance.get();
  if (EventManagerSDK* events = EventManagerSDK::Instance.get())
    events->SSGameOverEventCall(std::to_string(levels ? levels->CurrentLevelIndex() : 0));
}

}  // namespace burrow
