#pragma once
// The user-interface manager: the only writer of the game state. This holds the start of play
// (the tap or drag on the start screen, the short transition, the swap to the play screen) and
// the HUD counters the wallet and the pile write.

#include <cstdint>
#include <string>
#include <string_view>

#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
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
  platform::Ref<platform::WorldText> CashTxt;                 // cash waiting on the cash pile
  float CashValue = 0;                                        // what CashTxt shows

  static constexpr float kStartDelay = 0.2f;  // [s] from the tap to PLAYING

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


 protected:
  void awake() override;
};

}  // namespace burrow
