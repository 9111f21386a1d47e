#include "economy/shop_pads.hpp"

#include "core/progress_keys.hpp"
#include "platform/scene/singleton.hpp"

namespace burrow {

int QueenRecruiter::isOpened() { return keys::QueenRecruiterIsOpen.get(); }
void QueenRecruiter::isOpened(int value) { keys::QueenRecruiterIsOpen.set(value); }

void BattleAntUpgrade::awake() { platform::claim_instance(Instance, *this); }
int BattleAntUpgrade::isOpened() { return keys::BattleAntUpgradeIsOpen.get(); }
void BattleAntUpgrade::isOpened(int value) { keys::BattleAntUpgradeIsOpen.set(value); }

}  // namespace burrow
