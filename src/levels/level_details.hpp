#pragma once
// The level's own lists that other parts look up (sell places, worker spawn points, the cabins in
// unlock order, fences, the fruit rocks and their cube spawn points, the leader's start position,
// the tutorial door) and a few level-wide actions. One on every level template.
//
// The lists are level data and hold what the designer put there. The actions (booster pick-ups
// hidden in rocks, the first-sale hint, the unlock tours, the door, the rock spawner) are not
// built yet and do nothing.

#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

class LevelDetails : public platform::Behaviour {
 public:
  static inline platform::Ref<LevelDetails> Instance;

  std::vector<platform::Ref<platform::Object>> PowersObjects;  // booster pick-ups to hide in rocks
  platform::Ref<platform::Object> TutorialDoor;                // opened during the tutorial
  std::vector<platform::Ref<platform::Object>> CabinUnlockedItemList;  // cabins in unlock order
  int CurrentCabinUnlockedItemIndex = 0;                       // the item unlocked last
  std::vector<platform::Ref<platform::Object>> SellArea;       // sell places; 0 is the workers'
  std::vector<platform::Ref<platform::Object>> aiBotInstTrans; // worker spawn points
  std::vector<int> fenceDownIndex;                             // unlocks after which a fence drops
  std::vector<platform::Ref<platform::Object>> FenseTransform; // the fences, parallel to the above
  int maxAreaSpawnCount = 5;   // fruit rocks a cabin's spawn parent may hold
  bool isitemCreated = false;  // a cabin dropped a fruit rock since the spawner last ran
  std::vector<platform::Ref<platform::Object>> roundClipperObjects;  // fruit rocks; they add themselves
  std::vector<platform::Ref<platform::Object>> CubeBlocks;  // the rocks' cube spawn points
  platform::Ref<platform::Object> AntStartPosition;         // where bought recruits start walking
  bool isFirstSellDone = false;                             // the first FirstSell has run

  // The first-sale hint.
  void FirstSell();
  // At play start.
  void SetUp();
  void GoDownTutorialDoor();
  // The camera tour to the item after `index` in the unlock order.
  void CabinUnlockedItem(int index);

 protected:
  void awake() override;
};

}  // namespace burrow
