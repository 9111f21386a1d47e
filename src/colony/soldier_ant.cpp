#include "colony/soldier_ant.hpp"

namespace burrow {

void SoldierAnt::PlayUpgradeEffect() {}

}  // namespace burrow
