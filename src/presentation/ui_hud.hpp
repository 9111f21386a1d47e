#pragma once
// The HUD's state: the coin and gem counters, the gauge of the carried stack, the cash shown on
// the pile and the shop's price labels.

#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/world_text.hpp"

namespace burrow {

struct UiHud {
  platform::Ref<platform::Animator> coinAnimtor;  // the coin counter's animation ("Enable")
  float textUpdateAnimationDelay = 1;  // [s] CoinAnim's first wait
  float RestartSceneDelay = 1;         // [s] CoinAnim's second wait
  std::vector<platform::Ref<platform::UiText>> CoinTxtHeader;  // coin counters, all alike
  std::vector<platform::Ref<platform::UiText>> GemsTxtHeader;  // gem counters
  // Price labels of the player shop's carry, recruit and speed buttons.
  platform::Ref<platform::UiText> AntUpdatePriceText;
  platform::Ref<platform::UiText> RecruitePriceText;
  platform::Ref<platform::UiText> SpeedPriceText;
  // Price and level labels of the worker recruit, soldier health and power, and queen buttons.
  platform::Ref<platform::UiText> AiRecruitePriceText;
  platform::Ref<platform::UiText> HealthPriseText;
  platform::Ref<platform::UiText> PowerPriseText;
  platform::Ref<platform::UiText> QueenPowerPriseText;
  platform::Ref<platform::UiText> AiRecruiteLvl;
  // Price labels of the worker shop's stack, speed, delay and worker buttons.
  platform::Ref<platform::UiText> AIAntStackPriceText;
  platform::Ref<platform::UiText> AIAntSpeedPriceText;
  platform::Ref<platform::UiText> AIAntDelayPriceText;
  platform::Ref<platform::UiText> AIAntWorkerPriceText;
  platform::Ref<platform::UiImage> stackFillimg;   // fill gauge of the carried stack
  platform::Ref<platform::UiText> stackFilltxt;    // "(count/capacity)"
  platform::Ref<platform::Animator> StackfillBlink;  // on while full; its object has an image
  platform::Ref<platform::WorldText> CashTxt;      // cash waiting on the cash pile
  float CashValue = 0;                             // what CashTxt shows
};

}  // namespace burrow
