#pragma once
// The leader's queen feeding state: the queen eats the sell pile and lays eggs.

#include "platform/scene/ref.hpp"

namespace burrow {

struct LeaderFeeding {
  platform::Ref<platform::Object> SoldierAnt;  // the soldier an egg hatches into
};

}  // namespace burrow
