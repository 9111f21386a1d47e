#pragma once
// A fruit rock: loop captures hit it, each hit shows the next stage and frees that stage's cubes.
//
// Not built yet: a hit changes nothing.

#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"

namespace burrow {

class RockItem : public platform::Behaviour {
 public:
  platform::Ref<platform::Object> DestroyItemObject;  // booster pick-up the rock reveals

  // A loop capture enclosed the rock: one hit.
  void SetUpItem();
};

}  // namespace burrow
