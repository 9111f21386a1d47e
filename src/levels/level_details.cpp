#include "levels/level_details.hpp"

#include "platform/scene/singleton.hpp"

namespace burrow {

void LevelDetails::awake() { platform::claim_instance(Instance, *this); }

void LevelDetails::FirstSell() {}
void LevelDetails::SetUp() {}
void LevelDetails::GoDownTutorialDoor() {}
void LevelDetails::CabinUnlockedItem(int /*index*/) {}

}  // namespace burrow
