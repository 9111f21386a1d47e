/*
 * Keeps coins and gems in the progress store; CurrentScore and Gems are copies renewed by the
 * getters and setters. A setter writes the store first, then reads the value back for the header
 * text if a UiManager exists. The Wallet functions go through the manager when there is one and
 * otherwise use the same store keys, so both routes see one balance.
 */
#include "core/score_manager.hpp"

#include "core/progress_keys.hpp"
#include "platform/scene/singleton.hpp"
#include "presentation/ui_manager.hpp"

namespace burrow {

void ScoreManager::awake() { platform::claim_instance(Instance, *this); }

void ScoreManager::start() {
  DisplayCoinHeader = TotalCoins();
  if (UiManager* ui = UiManager::Instance.get()) {
    ui->UpdateCointxtHeader(TotalCoins());
    ui->UpdateGemstxtHeader(static_cast<float>(TotalGems()));
  }
}

float ScoreManager::TotalCoins() {
  CurrentScore = keys::TotalCoins.get();
  return CurrentScore;
}

void ScoreManager::TotalCoins(float value) {
  CurrentScore = value;
  keys::TotalCoins.set(value);
  // The header shows what the store holds, read back.
  if (UiManager* ui = UiManager::Instance.get()) ui->UpdateCointxtHeader(TotalCoins());
}

int ScoreManager::TotalGems() {
  Gems = keys::TotalGems.get();
  return Gems;
}

void ScoreManager::TotalGems(int value) {
  Gems = value;
  keys::TotalGems.set(value);
  if (UiManager* ui = UiManager::Instance.get())
    ui->UpdateGemstxtHeader(static_cast<float>(TotalGems()));
}

// A TotalCoins write leaves DisplayCoinHeader alone, so a spender calls this afterwards, as
// AIPowerSettings::Buy does; otherwise the field would keep the earlier balance.
void ScoreManager::UpdateCurrentCoins() { DisplayCoinHeader = TotalCoins(); }

float WalletCoins() {
  if (ScoreManager* s = ScoreManager::Instance.get()) return s->TotalCoins();
  return keys::TotalCoins.get();
}

void WalletCoins(float value) {
  if (ScoreManager* s = ScoreManager::Instance.get())
    s->TotalCoins(value);
  else
    keys::TotalCoins.set(value);
}

int WalletGems() {
  if (ScoreManager* s = ScoreManager::Instance.get()) return s->TotalGems();
  return keys::TotalGems.get();
}

void WalletGems(int value) {
  if (ScoreManager* s = ScoreManager::Instance.get())
    s->TotalGems(value);
  else
    keys::TotalGems.set(value);
}

}  // namespace burrow
