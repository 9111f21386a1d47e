#pragma once
// A fruit cabin: the unlock record of one area of the colony. Its open state moves from hidden (0)
// to offered (1, the area pad shows), area paid (2, block and gates sink, the spider wakes) and
// built (3, the spider is beaten); a built cabin drops fruit rocks and hosts its fruit's worker pad.

#include <string>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class AiUpgrade;

class CabinUnlockRecruiter : public platform::Behaviour {
 public:
  std::string CabinNamePP;    // key of the built flag, prefix of the cabin's other keys
  int CabinValueDefault = 0;  // the built flag's default
  platform::Ref<platform::Object> block;               // the soil block in front of the area
  std::vector<platform::Ref<platform::Object>> gate;   // the area's gates
  bool isUnlocked = false;                             // the cabin is built
  platform::Ref<platform::Object> cabinObject;         // the locked cabin
  platform::Ref<platform::Object> cabinObject2;        // the built cabin
  platform::Ref<platform::Object> AreaUnlock;          // the area pad in front of the cabin
  platform::Ref<AiUpgrade> MyAiRecruitPlace;           // this cabin's worker pad
  platform::Ref<platform::Object> AiAnt;               // this cabin's worker ant, once made
  int Is_Opened = 0;                                   // the last open state read
  int MaxSpawn = 2;         // most fruit rocks of this cabin alive at once
  int MaxSpawnCounter = 0;  // fruit rocks of this cabin alive now; a destroyed rock lowers it

  // CabinNamePP: 1 once the cabin is built.
  [[nodiscard]] int isUnlockedString() const;
  void isUnlockedString(int value) const;
  // CabinNamePP + "IsOpenArea": the open state 0..3; reading copies it into Is_Opened.
  [[nodiscard]] int isOpened();
  void isOpened(int value);

  // Builds the cabin once the area's spider is beaten (the caller then sets open state 3).
  void UnLockNewArea();
};

}  // namespace burrow
