// The HUD: coin and gem counters, the cash on the pile, the carried-stack gauge and the shop's
// price labels.

#include <cstdio>

#include "core/score_manager.hpp"
#include "economy/booster.hpp"
#include "platform/log/log.hpp"
#include "economy/power_settings.hpp"
#include "player/player_controller.hpp"
#include "presentation/score_show.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

void UiManager::UpdateCointxtHeader(float amount) {
  const std::string text = ScoreShow(amount);
  for (const auto& t : CoinTxtHeader)
    if (platform::UiText* label = t.get()) label->text = text;
}

platform::Sequence UiManager::CoinAnim() {
  platform::log_info("CoinAnim");
  const ScoreManager* wallet = ScoreManager::Instance.get();
  if (wallet) UpdateCointxtHeader(wallet->DisplayCoinHeader);
  if (platform::Animator* anim = coinAnimtor.get()) anim->set_trigger("Enable");
  co_await platform::wait_seconds(textUpdateAnimationDelay);
  wallet = ScoreManager::Instance.get();
  if (wallet) UpdateCointxtHeader(wallet->DisplayCoinScreens + wallet->DisplayCoinHeader);
  co_await platform::wait_seconds(RestartSceneDelay);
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

void UiManager::UpdateStackUIFill() {
  int capacity = 0;
  if (const PowerSettings* power = PowerSettings::Instance.get())
    capacity = power->AntRecruiteCount() * power->AntUpdateCount();
  capacity *= Booster::CapacityFactor();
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

}  // namespace burrow
