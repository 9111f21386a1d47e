#pragma once
// A record of one run for the balance report (`burrow --record FILE`, and the level lines the
// program prints after `--autoplay`): a CSV row of the colony's numbers every few game seconds
// and at every level change, and each level's time, coins and tutorial step.
//
// It lives on an object that survives loads, so one record spans the levels of a run.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"

namespace burrow {

class PlayRecord : public platform::Behaviour {
 public:
  static constexpr double kRowPeriod = 5;  // [game s]

  struct LevelSpan {
    int level = 0;
    double from = 0, to = 0;  // [game s]
    float coins = 0;          // at its end
    int tutorialStep = 0;     // the furthest reached in it
  };

  PlayRecord() = default;
  PlayRecord(const PlayRecord&) = default;
  PlayRecord& operator=(const PlayRecord&) = delete;
  ~PlayRecord() override;

  // Writes the rows into `path` (already checked to be writable); false when it cannot be opened.
  bool WriteTo(const std::string& path);
  // The levels played so far, the one playing now last.
  [[nodiscard]] const std::vector<LevelSpan>& Levels() const noexcept { return levels_; }
  // "level N: T s, coins C, tutorial step S", one line per level played.
  [[nodiscard]] std::string LevelLines() const;
  // The last row, then the file is closed.
  void Finish();

  // The columns, in order; cheapest_upgrade is the lowest coin price on offer at the shops, -1
  // when nothing is; coins_earned is every coin that came into the wallet since the run began,
  // whatever was spent; template is the level template in play (a random one past the last),
  // -1 when none is placed.
  static constexpr const char* kHeader =
      "time,level,coins,gems,tutorial_step,upgrades_bought,worker_upgrades_bought,queen_tier,"
      "soldiers,areas_open,spiders_beaten,workers,cheapest_upgrade,coins_earned,template";

 protected:
  void update() override;

 private:
  void Row();

  platform::NotCopied<std::FILE*> file_;  // owned; a copy records nothing
  std::vector<LevelSpan> levels_;
  double next_row_ = 0;
  // The wallet's rises, frame by frame: a frame that both earns and spends counts what is left.
  float earned_ = 0;
  float last_wallet_ = -1;
};

}  // namespace burrow
