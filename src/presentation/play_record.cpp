#include "presentation/play_record.hpp"

#include <algorithm>
#include <cmath>

#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "economy/ai_power_settings.hpp"
#include "economy/power_settings.hpp"
#include "platform/format/number_text.hpp"
#include "platform/time/clock.hpp"

namespace burrow {

namespace {

int UpgradesBought() {
  int n = 0;
  for (int u = 0; u < kUpgradeCount; ++u) n += PowerSettings::Bought(static_cast<Upgrade>(u));
  return n;
}

int WorkerUpgradesBought() {
  int n = 0;
  for (int u = 0; u < kWorkerUpgradeCount; ++u)
    n += AIPowerSettings::Bought(static_cast<WorkerUpgrade>(u));
  return n;
}

int TutorialStep() {
  const GameManager* gm = GameManager::Instance.get();
  return gm ? gm->TutIndx() : 0;
}

}  // namespace

PlayRecord::~PlayRecord() {
  if (file_) std::fclose(file_);
}

bool PlayRecord::WriteTo(const std::string& path) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  std::fprintf(file_, "%s\n", kHeader);
  return true;
}

void PlayRecord::update() {
  const double now = platform::game_time();
  const int level = keys::CurrentLevelIndex.get();
  const bool new_level = levels_.empty() || levels_.back().level != level;
  if (new_level) levels_.push_back({level, now, now, 0, 0});
  LevelSpan& span = levels_.back();
  span.to = now;
  span.coins = WalletCoins();
  span.tutorialStep = std::max(span.tutorialStep, TutorialStep());
  if (new_level || now >= next_row_) {
    Row();
    // On a grid of the period, so a level change does not shift the rows after it.
    next_row_ = (std::floor(now / kRowPeriod) + 1) * kRowPeriod;
  }
}

void PlayRecord::Row() {
  if (!file_) return;
  std::fprintf(file_, "%s,%d,%s,%d,%d,%d,%d,%d\n",
               platform::fixed_text(platform::game_time(), 2).c_str(),
               keys::CurrentLevelIndex.get(), platform::float_text(WalletCoins()).c_str(),
               WalletGems(), TutorialStep(), UpgradesBought(), WorkerUpgradesBought(),
               keys::QueenTire.get());
}

void PlayRecord::Finish() {
  Row();
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

std::string PlayRecord::LevelLines() const {
  std::string out;
  for (const LevelSpan& s : levels_)
    out += "level " + std::to_string(s.level) + ": " +
           platform::fixed_text(s.to - s.from, 1) + " s, coins " + platform::float_text(s.coins) +
           ", tutorial step " + std::to_string(s.tutorialStep) + "\n";
  return out;
}

}  // namespace burrow
