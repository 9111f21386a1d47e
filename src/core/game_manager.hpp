#pragma once
// The scene-wide game manager: game state, tutorial step, the registry of live fruit cubes, stand
// spots for soldiers, the tutorial's guide arrow, and the flight curves every cube shares.

#include <string_view>
#include <vector>

#include "core/game_stat.hpp"
#include "platform/anim/animation_curve.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

class SpiderControl;
class SoldierAnt;

class GameManager final : public platform::Behaviour {
 public:
  static inline platform::Ref<GameManager> Instance;

  GameStat currentGameState = GameStat::START;
  bool isDebugEnable = true;             // false: all log output is switched off at creation
  bool isTDataSave = false;              // soil blocks read their saved-shape marker while on
  platform::AnimationCurve CubeMovementCurve;      // height profile of cubes flying to the pile
  platform::AnimationCurve CubeMovementCurvePick;  // height profile of cubes flying onto ants
  platform::Color AiUpgradeColorExit;    // an upgrade pad's sprite colour once the player leaves

  // The fruit registry: live cubes of each fruit, in order of registration.
  std::vector<platform::Ref<platform::Object>> StrawberryInit;
  std::vector<platform::Ref<platform::Object>> Strawberry;
  std::vector<platform::Ref<platform::Object>> Kiwi;
  std::vector<platform::Ref<platform::Object>> Apple;
  std::vector<platform::Ref<platform::Object>> Pear;
  std::vector<platform::Ref<platform::Object>> PearTwo;

  std::vector<platform::Ref<platform::Object>> Places;  // stand spots for soldier ants
  platform::Ref<SpiderControl> Spider;                  // the spider guarding the next area
  std::vector<platform::Ref<platform::Object>> TutPlaces;  // tutorial targets by step
  std::vector<platform::Ref<platform::Object>> TutArrow;   // per-step tutorial markers
  platform::Ref<platform::Object> QueenUpgrade;      // marker under the queen-upgrade pad
  platform::Ref<platform::Object> BattleAntUpgrade;  // marker under the battle-ant upgrade pad
  platform::Ref<platform::Object> TutArrow_;         // the guide arrow in the world
  platform::Ref<platform::Object> ArrowTarget;       // what the arrow points at; none hides it
  platform::Ref<platform::Object> TargetObj;         // aiming point the arrow turns towards
  std::vector<platform::Ref<SoldierAnt>> solAnt;     // soldiers waiting at their places

  // The tutorial step, kept in the progress store ("Tutorial_Queen").
  [[nodiscard]] int TutIndx() const;
  void TutIndx(int value);

  // The registry. Names other than the six fruits select nothing.
  void SetCubeList(std::string_view fruitName, platform::Object& cube);
  // Unregisters a cube under the fruit name of its Item record.
  void RemoveCube(platform::Object& cube);
  [[nodiscard]] std::vector<platform::Ref<platform::Object>>* FruitList(std::string_view fruitName);

  // A flight curve of `gm` while it lives, else a flat one. A flight reads it through a Ref at
  // every step rather than keep its own copy of the keys.
  [[nodiscard]] static const platform::AnimationCurve& CurveOf(
      const platform::Ref<GameManager>& gm, platform::AnimationCurve GameManager::*curve);

  // A stand spot for a soldier: never the last place of the list (see the .cpp).
  [[nodiscard]] platform::Object* TargetPlace() const;

  // Camera tours and returns.
  void SetTutorial();
  void SetTutorial(platform::Object& unlockItem);
  void BackToPlayer(float timewait);
  void BackToPlayer2(float timewait);
  void IEBattleAntUpgradeTut();
  platform::Sequence BattleAntUpgradeTut();


 protected:
  void awake() override;
  void update() override;
};

}  // namespace burrow
