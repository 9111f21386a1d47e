#pragma once
// The wallet: coins (a float) and gems (an int), kept in the progress store. Callers read, add or
// subtract, and write back; the wallet never refuses a value. Every write refreshes the HUD.

#include <string_view>

#include "platform/scene/behaviour.hpp"

namespace burrow {

class ScoreManager : public platform::Behaviour {
 public:
  static inline platform::Ref<ScoreManager> Instance;

  float CurrentScore = 0;        // the coin balance as last read or written
  int Gems = 0;                  // the gem balance as last read or written
  float DisplayCoinHeader = 0;   // coins the header showed at the last refresh point
  float DisplayCoinScreens = 0;  // added to DisplayCoinHeader by the coin animation

  // "TotalCoins", 10000 on a fresh install.
  [[nodiscard]] float TotalCoins();
  void TotalCoins(float value);
  // "TotalGems", 20 on a fresh install.
  [[nodiscard]] int TotalGems();
  void TotalGems(int value);

  void UpdateCurrentCoins();


 protected:
  void awake() override;
  void start() override;
};

// The wallet for callers that may run without a ScoreManager in the scene (tests, tools): through
// the manager when there is one, so the HUD follows, else straight from the store.
[[nodiscard]] float WalletCoins();
void WalletCoins(float value);
[[nodiscard]] int WalletGems();
void WalletGems(int value);

}  // namespace burrow
