#pragma once
// The level being played: which template is placed at start, and the per-level tuning read from
// the designer's step tables (coin value of a sold cube, the level's coin goal, farming speed,
// and the digging setup chosen by the dig-speed upgrade level).

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

// Step-table rows: every row whose threshold is passed overwrites the current value, in array
// order, so the last qualifying row wins.
struct LevelUpdateCoinClass {
  std::string About;        // designer's note; not read
  int afterLevelIndex = 0;  // applies to levels above this (strictly)
  int coinValue = 0;        // progress coins per sold cube
};

struct LevelUpdateFarmingSpeedClass {
  std::string About;        // designer's note; not read
  int afterLevelIndex = 0;  // applies to levels above this (strictly)
  float FarmingSpeed = 0;   // not read by the game so far
};

struct NextLevelUpdateClass {
  std::string About;        // designer's note; not read
  int afterLevelIndex = 0;  // applies to levels above this (strictly)
  int RequiredCoin = 0;     // [coins] the level's coin goal
};

struct LevelClipperClass {
  std::string About;                    // designer's note; not read
  int afterLevelIndex = 0;              // applies from this dig level on (not the level number)
  float diameter = 0;                   // [world units] tunnel width cut at the leader
  int createBlockRate = 0;              // cubes per dig spawn
  platform::Vec3 LocalPos{0, 0, 0};     // leader's dig trigger, local position
  platform::Vec3 InstLocalPos{0, 0, 0}; // leader's cube spawn point, local position
  float requireSpeed = 0;               // dig speed below which zone 2 shows the upgrade hint
  float Zone1ClipTime = 0.1f;           // [s] dig period in zone 1
  float Zone2ClipTime = 0.1f;           // [s] dig period in zone 2
};

class LevelManager : public platform::Behaviour {
 public:
  static inline platform::Ref<LevelManager> Instance;

  int Maxlevels = 1;                           // level templates 0..Maxlevels-1 exist
  platform::Ref<platform::Object> levelParent; // the loaded level goes under it; none: the root
  bool isLevelTest = false;                    // play LevelTestNumber instead of the stored level
  int LevelTestNumber = 1;                     // level number in test mode
  std::vector<LevelUpdateCoinClass> LevelCoinUpdate;
  std::vector<LevelUpdateFarmingSpeedClass> LevelFarmingSpeedUpdate;
  std::vector<LevelClipperClass> LevelClipperUpdate;
  std::vector<NextLevelUpdateClass> NextLevelUpdate;
  int CoinValueUpdate = 1;        // progress coins per sold cube; multiplier of picked-up cash
  float FarmingSpeedUpdate = 0;   // set from its table; not read
  float RequireCoin = 0;          // [coins] the level is complete at currentCoin >= this
  float currentCoin = 0;          // [coins] progress gained in this scene
  float requireZone2Speed = 0;    // dig speed below which zone 2 shows the upgrade hint
  bool isvideo = false;           // load "AllLevels/VLevel<n>" instead of "AllLevels/Level<n>"
  bool loadLevelOnAwake = true;   // place the level when the manager wakes, before the soil's start

  // "CurrentLevelIndex" (0 on a fresh install: the tutorial level), or LevelTestNumber in test
  // mode. Read afresh on every access.
  [[nodiscard]] int CurrentLevelIndex() const;
  void CurrentLevelIndex(int value);

  // Places the current level's template under levelParent. levelIndex is only logged.
  void LoadLevel(int levelIndex);
  // Re-applies the dig table for the current dig-speed upgrade level.
  void UpdateDrillSettings();

  // The template number LoadLevel places for level number `level`: a random 1..Maxlevels-1
  // past the last template, 0 while the tutorial is not done.
  [[nodiscard]] int TemplateNumber(int level) const;
  // "AllLevels/Level<n>", or "AllLevels/VLevel<n>" with isvideo.
  [[nodiscard]] std::string TemplateName(int n) const;
  // The placed template's share of the goal in a random replay; 1 when nothing is placed.
  [[nodiscard]] float ReplayGoalShare() const;
  // The copy placed by the last LoadLevel of this manager, or null.
  [[nodiscard]] platform::Object* LoadedLevel() const { return loaded_.get(); }
  // The template number of that copy; -1 before one is placed.
  [[nodiscard]] int LoadedTemplate() const { return loaded_.get() ? loaded_template_ : -1; }

 protected:
  void awake() override;
  void start() override;

 private:
  void ApplyLevelTables(int level);
  // The leader's dig trigger and spawn point positions and its two dig periods.
  void SetLeaderDigSetup(const LevelClipperClass& row);

  platform::NotCopied<platform::Ref<platform::Object>> loaded_;  // a copy has placed nothing yet
  int loaded_template_ = -1;
};

}  // namespace burrow
