#include "presentation/ui_manager.hpp"

#include <cstdio>

#include "core/game_manager.hpp"
#include "economy/power_settings.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/singleton.hpp"
#include "platform/tween/tween.hpp"
#include "player/player_controller.hpp"
#include "presentation/score_show.hpp"

namespace burrow {

void UiManager::awake() { platform::claim_instance(Instance, *this); }

void UiManager::start() { UpdateStackUIFill(); }

void UiManager::update() { UpdateStackUIFill(); }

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

// --- the carried-stack gauge ---------------------------------------------------------------

void UiManager::UpdateStackUIFill() {
  int capacity = 0;
  if (const PowerSettings* power = PowerSettings::Instance.get())
    capacity = power->AntRecruiteCount() * power->AntUpdateCount();
  if (isTrippletOn()) capacity *= TrippletPowerMultiplier();
  const PlayerController3D* leader = PlayerController3D::Instance.get();
  const int count = leader ? static_cast<int>(leader->BagObjects.size()) : 0;

  // No capacity (no upgrade settings, or a trail of none) reads as an empty gauge rather than a
  // division by zero.
  float fill = capacity > 0 ? static_cast<float>(count) / static_cast<float>(capacity) : 0.0f;
  if (platform::UiImage* image = stackFillimg.get()) {
    image->set_fill_amount(fill);
    fill = image->fill_amount();
  }
  if (platform::UiText* label = stackFilltxt.get()) {
    // Every frame: a short text in a stack buffer, so the label's own storage is reused.
    char text[32];
    std::snprintf(text, sizeof text, "(%d/%d)", count, capacity);
    label->text = text;
  }
  if (platform::Animator* blink = StackfillBlink.get()) {
    const bool full = fill >= 1.0f;
    blink->set_enabled(full);
    if (!full)
      if (auto* image = blink->object().get_component<platform::UiImage>())
        image->color = platform::Color{1, 1, 1, 1};
  }
}

void UiManager::ShowShopPriceTexts() {
  const PowerSettings* power = PowerSettings::Instance.get();
  if (!power) return;
  if (platform::UiText* t = AntUpdatePriceText.get())
    t->text = PowerSettings::BuyText(power->PriceAntUpdate());
  if (platform::UiText* t = RecruitePriceText.get())
    t->text = PowerSettings::BuyText(power->PriceRecruite());
  if (platform::UiText* t = SpeedPriceText.get())
    t->text = PowerSettings::BuyText(power->PriceSpeed());
}

// --- the recruiter cabin's shop panel ----------------------------------------------------------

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
  CameraToShop();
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
