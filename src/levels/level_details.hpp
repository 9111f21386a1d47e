#pragma once
// The level's own lists that other parts look up (sell places, worker spawn points, the cabins in
// unlock order, fences, the fruit rocks and their cube spawn points, the leader's start position,
// the tutorial door) and a few level-wide actions: booster pick-ups hidden in random fruit rocks,
// the first-sale hint, the camera tour when an unlock shows the next item, the tutorial door, and
// the periodic fruit-rock spawner. One on every level template.

#include <vector>

#include "platform/anim/animation_player.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/object.hpp"
#include "platform/sequence/sequence.hpp"

namespace burrow {

class LevelDetails : public platform::Behaviour {
 public:
  static inline platform::Ref<LevelDetails> Instance;

  static constexpr float kDoorDelay = 0.65f;    // [s] from the lock animation to the door
  static constexpr float kSpawnMinWait = 5;     // [s] the rock spawner's pause, drawn anew
  static constexpr float kSpawnMaxWait = 10;

  std::vector<platform::Ref<platform::Object>> PowersObjects;  // booster pick-ups to hide in rocks
  std::vector<int> RandRockIndex;                              // rocks already given a pick-up
  platform::Ref<platform::Object> TutorialDoor;                // opened during the tutorial
  platform::Ref<platform::AnimationPlayer> LockAnim;           // plays before the door opens
  std::vector<platform::Ref<platform::Object>> CabinUnlockedItemList;  // cabins in unlock order
  int CurrentCabinUnlockedItemIndex = 0;                       // the item unlocked last
  std::vector<platform::Ref<platform::Object>> SellArea;       // sell places; 0 is the workers'
  std::vector<platform::Ref<platform::Object>> aiBotInstTrans; // worker spawn points
  std::vector<int> fenceDownIndex;                             // unlocks after which a fence drops
  std::vector<platform::Ref<platform::Object>> FenseTransform; // the fences, parallel to the above
  int maxAreaSpawnCount = 5;   // fruit rocks a cabin's spawn parent may hold
  // The part of the goal a random replay of this template asks for. A small field is dug out
  // long before the last goal row is met, and then the shop stays out of reach.
  float ReplayGoalShare = 1;
  platform::NotCopied<bool> isitemCreated;  // a cabin dropped a fruit rock since the spawner ran
  // Fruit rocks and their cube spawn points; the rocks add themselves when they start.
  platform::NotCopied<std::vector<platform::Ref<platform::Object>>> roundClipperObjects;
  platform::NotCopied<std::vector<platform::Ref<platform::Object>>> CubeBlocks;
  platform::Ref<platform::Object> AntStartPosition;  // where the leader and bought recruits start
  platform::NotCopied<bool> isFirstSellDone;         // the first FirstSell has run

  // A rock index not given a pick-up yet, now taken; -1 (with a warning) when none is left.
  int GiveMeUniqueRockIndex();
  // The first-sale hint: a pointer to the strawberry cabin for a player who has not found it.
  void FirstSell();
  // At play start.
  void SetUp();
  // The lock plays, then the door goes down.
  void GoDownTutorialDoor();
  void DoorGoDown();
  // The camera tour to the item after `index` in the unlock order.
  void CabinUnlockedItem(int index);
  // Every 5 to 10 s while playing, an open cabin drops a fruit rock; ends when play ends.
  platform::Sequence SpwanRandomCollectableObject();
  // "LastUnlockedIndex": read, never written.
  [[nodiscard]] static int LastUnlockedIndex();

 protected:
  void awake() override;
  void start() override;

 private:
  // Hides every pick-up; in the tutorial the rocks do not reveal theirs.
  void PlacePowers();
};

}  // namespace burrow
