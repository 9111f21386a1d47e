/*
 * Follows a run frame by frame, keeping one span per stretch of a level and a running total of
 * coins earned, and writes CSV rows to a file. update() refreshes the last span each frame and
 * calls Row() when the period is up or the level changes; the colony is counted only then. Row()
 * does nothing until WriteTo() has opened a file, but spans and earnings are tracked either way.
 */
#include "presentation/play_record.hpp"

#include <algorithm>
#include <cmath>

#include "colony/soldier_ant.hpp"
#include "core/game_manager.hpp"
#include "core/progress_keys.hpp"
#include "core/score_manager.hpp"
#include "economy/ai_power_settings.hpp"
#include "economy/cabin_unlock_recruiter.hpp"
#include "economy/power_settings.hpp"
#include "economy/upgrade_offers.hpp"
#include "levels/level_manager.hpp"
#include "platform/format/number_text.hpp"
#include "platform/scene/scene.hpp"
#include "platform/time/clock.hpp"
#include "workers/ai_ant_bot.hpp"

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

// The colony as the scene holds it now.
struct Colony {
  int soldiers = 0;        // alive
  int areasOpen = 0;       // paid (spider live) or won
  int spidersBeaten = 0;   // areas won
  int workers = 0;
};

Colony CountColony() {
  Colony c;
  const platform::Scene* scene = platform::Scene::current();
  if (!scene) return c;
  for (const SoldierAnt* s : scene->find_objects_of_type<SoldierAnt>())
    c.soldiers += s->CurrentState != AntState::DEAD;
  // The states overlap on purpose: cabins in states 1, 2 and 3 give two open areas and one beaten
  // spider, because a won area is still open.
  for (CabinUnlockRecruiter* cabin : scene->find_objects_of_type<CabinUnlockRecruiter>()) {
    const int state = cabin->isOpened();
    c.areasOpen += state >= 2;
    c.spidersBeaten += state == 3;
  }
  c.workers = static_cast<int>(scene->find_objects_of_type<AiAntBot>().size());
  return c;
}

}  // namespace

PlayRecord::~PlayRecord() {
  if (file_) std::fclose(file_);
}

bool PlayRecord::WriteTo(const std::string& path) {
  // Closes an earlier file first so its handle is not lost. Opening with "w" empties an existing
  // file, and a failed open leaves file_ null, which Row() checks.
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  std::fprintf(file_, "%s\n", kHeader);
  return true;
}

void PlayRecord::update() {
  const double now = platform::game_time();
  const int level = keys::CurrentLevelIndex.get();
  // Compares with the last span only, so going back to an earlier level opens a second span for
  // it.
  const bool new_level = levels_.empty() || levels_.back().level != level;
  if (new_level) levels_.push_back({level, now, now, 0, 0});
  LevelSpan& span = levels_.back();
  span.to = now;
  span.coins = WalletCoins();
  // The start value of -1 means no reading yet, so coins already in the wallet are not counted as
  // earned. Readings of 100, 130, 90 and 120 add 30 and 30, giving 60.
  if (last_wallet_ >= 0 && span.coins > last_wallet_) earned_ += span.coins - last_wallet_;
  last_wallet_ = span.coins;
  span.tutorialStep = std::max(span.tutorialStep, TutorialStep());
  // A level change at 12 s writes a row at once, and the next one is due at 15 s, not 17 s.
  if (new_level || now >= next_row_) {
    Row();
    // On a grid of the period, so a level change does not shift the rows after it.
    next_row_ = (std::floor(now / kRowPeriod) + 1) * kRowPeriod;
  }
}

void PlayRecord::Row() {
  if (!file_) return;
  const Colony c = CountColony();
  const LevelManager* levels = LevelManager::Instance.get();
  // The arguments follow kHeader's fifteen columns in order, so a column added or moved here must
  // change there too. The temporary strings live until the call ends, which keeps their c_str()
  // pointers valid.
  std::fprintf(file_, "%s,%d,%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%s,%s,%d\n",
               platform::fixed_text(platform::game_time(), 2).c_str(),
               keys::CurrentLevelIndex.get(), platform::float_text(WalletCoins()).c_str(),
               WalletGems(), TutorialStep(), UpgradesBought(), WorkerUpgradesBought(),
               keys::QueenTire.get(), c.soldiers, c.areasOpen, c.spidersBeaten, c.workers,
               platform::float_text(CheapestUpgradeOnOffer().value_or(-1)).c_str(),
               platform::float_text(earned_).c_str(), levels ? levels->LoadedTemplate() : -1);
}

void PlayRecord::Finish() {
  Row();
  if (file_) std::fclose(file_);
  // Null makes a later Row() do nothing and stops the destructor from closing the file twice.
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
