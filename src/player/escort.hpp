#pragma once
// The leader's battle-ant escort: up to five soldiers picked up at the ant placement while a
// spider waits, following the first trail ant until the leader walks into the spider's arena.

#include <cstddef>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class SoldierAnt;

struct LeaderEscort {
  static constexpr std::size_t kMaxEscort = 5;

  std::vector<platform::Vec3> positionList1;            // leader positions, newest first
  std::vector<platform::Ref<SoldierAnt>> solants;        // every soldier that joined an escort
  std::vector<platform::Ref<SoldierAnt>> solantsB;       // soldiers sent against the spider
  std::vector<platform::Ref<platform::Object>> BattleAnts;  // the escort, in pick-up order
  platform::Ref<platform::Object> MAXTxt;                // the full-escort hint
  platform::Ref<platform::Object> NoEnemyTxt;            // no spider is waiting
  bool canFollow = true;                                 // the escort follows the leader
  platform::Vec3 lastPositionadded1{0, 0, 0};            // leader position at the last sample
};

}  // namespace burrow
