// The start of play: the tap (or drag) on the start screen, the short transition, the swap to the
// play screen; the level's progress bar.

#include "core/game_manager.hpp"
#include "levels/level_details.hpp"
#include "platform/log/log.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

void UiManager::TapToPlay() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->currentGameState != GameStat::START) return;
  gm->currentGameState = GameStat::TRANSITION;
  platform::log_error("Tap ToPlay");
  invoke([this] { StarWithSomeDelay(); }, kStartDelay);
  start_sequence(TurnOffStartScreenandTurnOnGamePlayScreen());
}

void UiManager::StarWithSomeDelay() {
  if (GameManager* gm = GameManager::Instance.get()) gm->currentGameState = GameStat::PLAYING;
  if (LevelDetails* level = LevelDetails::Instance.get()) level->SetUp();
}

platform::Sequence UiManager::TurnOffStartScreenandTurnOnGamePlayScreen() {
  co_await platform::wait_seconds(StartScreen.EndDelay);
  if (platform::Object* screen = StartScreen.ScreenObject.get()) screen->set_active(false);
  if (platform::Object* screen = GamePlayScreen.ScreenObject.get()) screen->set_active(true);
  if (GameManager* gm = GameManager::Instance.get()) gm->currentGameState = GameStat::PLAYING;
}

void UiManager::UpdateLevelProgress() {}

}  // namespace burrow
