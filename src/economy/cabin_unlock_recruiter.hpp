#pragma once
// A fruit cabin: the unlock record of one area of the colony. Its open state moves from hidden (0)
// to offered (1, the area pad shows), area paid (2, block and gates sink, the spider wakes) and
// built (3, the spider is beaten); a built cabin drops fruit rocks and hosts its fruit's worker pad.
// In a level that lists its cabins in unlock order, the first is offered from the start and each
// built cabin offers the next.

#include <string>
#include <vector>

#include "core/progress_keys.hpp"
#include "platform/render/material.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/not_copied.hpp"
#include "platform/scene/ref.hpp"
#include "platform/sequence/sequence.hpp"

namespace burrow {

class AiUpgrade;

class CabinUnlockRecruiter final : public platform::Behaviour {
 public:
  static constexpr float kBlockDownY = -1.42f;  // [world units] a paid area's block
  static constexpr float kGateDownY = -1.43f;   // [world units] and its gates
  static constexpr float kStartDelay = 2;       // [s] from start to the first drop and the rescan
  static constexpr float kDropSpread = 2;       // [world units] a rock lands this far off in x, z
  static constexpr float kDropHeight = 10;      // [world units] above the cabin it appears
  static constexpr float kRockY = 2;            // [world units] then it is set to this height
  static constexpr int kWorkerPadCubes = 13;    // live cubes of a fruit that unlock worker pads
  static constexpr int kMaxTier = 3;            // the worker's last tier
  static constexpr float kWalkTarget = 0.2f;    // [world units] a new worker stops this near
  static constexpr int kWalkMoves = 200;        // or after this many frames

  std::string CabinNamePP;    // key of the built flag, prefix of the cabin's other keys
  int CabinValueDefault = 0;  // the built flag's default
  platform::Material UnlockedMat;                      // block and gates once the area is paid
  platform::Ref<platform::Object> block;               // the soil block in front of the area
  std::vector<platform::Ref<platform::Object>> gate;   // the area's gates
  int Tire_ = 0;                                       // the last Tier read
  int PriceRecruite = 0;                               // [coins] price shown on the cabin
  bool isUnlocked = false;                             // the cabin is built
  platform::Ref<platform::Object> FruitRock;           // template of the rock it drops
  platform::Ref<platform::Object> PriceTxt;            // price label
  platform::Ref<platform::Object> SpawnParent;         // dropped rocks go under it
  platform::Ref<platform::Object> cabinObject;         // the locked cabin
  platform::Ref<platform::Object> cabinObject2;        // the built cabin
  int unlockItemIndex = 99;                            // the start pointer's index; logged
  float minTime = 5;                                   // [s] shortest wait between drops
  float maxTime = 10;                                  // [s] longest wait between drops
  int MaxSpawn = 2;         // most fruit rocks of this cabin alive at once
  int MaxSpawnCounter = 0;  // fruit rocks of this cabin alive now; a destroyed rock lowers it
  int startPrice = 0;                                  // [coins] PriceRecruite as configured
  platform::Ref<platform::Object> FillerImage;         // paid-share ring
  platform::Ref<platform::Object> ArrowObject;         // shown while the price is affordable
  platform::Ref<platform::Object> AreaUnlock;          // the area pad in front of the cabin
  int Is_Opened = 0;                                   // the last open state read
  platform::Ref<AiUpgrade> MyAiRecruitPlace;           // this cabin's worker pad
  platform::Ref<platform::Object> AiAnt;               // this cabin's worker ant, once made
  int StartingstacksCapacity = 0;                      // [cubes] the worker carries × tier
  float StartingSpeed = 0;                             // [units/s] its top speed × tier
  std::vector<platform::Material> AntMat;              // the worker's look per tier (1, 2, 3)

  // CabinNamePP: 1 once the cabin is built.
  [[nodiscard]] int isUnlockedString() const;
  void isUnlockedString(int value) const;
  // CabinNamePP + "RemainPrice": the price shown at start (never written).
  [[nodiscard]] int RemainPrice() const;
  // CabinNamePP + "IsOpenArea": the open state 0..3; reading copies it into Is_Opened.
  [[nodiscard]] int isOpened();
  void isOpened(int value);
  // CabinNamePP + "AiAvailable": 1 once the worker ant exists.
  [[nodiscard]] int AiAvailable() const;
  void AiAvailable(int value) const;
  // "Tier" + the worker pad's Tag: 0 none bought, then 1 to 3; reading copies it into Tire_.
  [[nodiscard]] int Tier();
  void Tier(int value) const;

  // Builds the cabin once the area's spider is beaten (the caller then sets open state 3).
  void UnLockNewArea();
  // Makes the worker ant, or gives the one there is the current tier.
  platform::Sequence AddAiAnt(platform::Ref<platform::Object> myAiPlace,
                              platform::Ref<platform::Object> MyAiCreatePos, std::string myAiTag);
  // One fruit-rock drop, then the next after a random wait, for as long as the cabin lives.
  platform::Sequence CreateItem();
  void CreateFruitOnStart();
  // Lowers block and gates and gives them UnlockedMat.
  void MoveBlock();
  // Shows the worker pad if worker pads are unlocked and remakes a bought worker ant.
  void CreateAi();
  // The live cubes of the worker pad's fruit; none for a name that is not a fruit.
  [[nodiscard]] std::vector<platform::Ref<platform::Object>>* GetCubeList_() const;
  void checkArrowStatus();
  void ScanPath();

 protected:
  void on_enable() override;
  void start() override;
  void update() override;

 private:
  // The pad's fruit name is one of the six, said once when it is not.
  [[nodiscard]] bool FruitKnown();
  platform::Object* DropRock();
  void TierLook(platform::Object& ant);
  void TutorialAfterUnlock();

  [[nodiscard]] const ComposedKey<int>& TierKey() const;

  bool fruitWarned_ = false;
  mutable platform::NotCopied<KeptKey<int>> tierKey_;  // "Tier" + the worker pad's Tag
};

}  // namespace burrow
