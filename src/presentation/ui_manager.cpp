#include "presentation/ui_manager.hpp"

#include "core/game_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/singleton.hpp"
#include "presentation/score_show.hpp"

namespace burrow {

void UiManager::awake() { platform::claim_instance(Instance, *this); }

void UiManager::TapToPlay() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->currentGameState != GameStat::START) return;
  gm->currentGameState = GameStat::TRANSITION;
  platform::log_error("Tap ToPlay");
  invoke([this] { StarWithSomeDelay(); }, kStartDelay);
  start_sequence(TurnOffStartScreenandTurnOnGamePlayScreen());
}

void UiManager::StarWithSomeDelay() {
  // The level's own set-up joins here once the level details are in the scene.
  if (GameManager* gm = GameManager::Instance.get()) gm->currentGameState = GameStat::PLAYING;
}

platform::Sequence UiManager::TurnOffStartScreenandTurnOnGamePlayScreen() {
  co_await platform::wait_seconds(StartScreen.EndDelay);
  if (platform::Object* screen = StartScreen.ScreenObject.get()) screen->set_active(false);
  if (platform::Object* screen = GamePlayScreen.ScreenObject.get()) screen->set_active(true);
  if (GameManager* gm = GameManager::Instance.get()) gm->currentGameState = GameStat::PLAYING;
}

void UiManager::UpdateCointxtHeader(float amount) {
  const std::string text = ScoreShow(amount);
  for (const auto& t : CoinTxtHeader)
    if (platform::UiText* label = t.get()) label->text = text;
}

void UiManager::UpdateGemstxtHeader(float amount) {
  const std::string text = ScoreShow(amount);
  for (const auto& t : GemsTxtHeader)
    if (platform::UiText* label = t.get()) label->text = text;
}

void UiManager::CashHandle(float cashvalue) {
  CashValue += cashvalue;
  if (platform::WorldText* label = CashTxt.get()) label->text = ScoreShow(CashValue);
}

}  // namespace burrow
