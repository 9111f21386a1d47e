#pragma once
// The record on each follower ant of the leader's trail: its place in the trail and the parts the
// trail, the stack and the loop capture reach for.

#include "platform/anim/animator.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class Ant : public platform::Behaviour {
 public:
  int index = 0;                                // place in the trail from 1 (first follower: 1)
  platform::Ref<platform::Animator> anim;       // "Blend": 0 idle, 1 run
  platform::Ref<platform::Object> StackParent;  // carried copies sit under it, in one column
  platform::Ref<platform::LineRenderer> Lr;     // the link line from the ant before it
  platform::Ref<platform::Object> circle;       // ring under the ant, tinted by loop captures
  platform::Ref<platform::Object> p1;           // front attachment of the link lines
  platform::Ref<platform::Object> p2;           // rear attachment
};

// A carried copy of a cube: what it sells for.
class ItemDummy final : public platform::Behaviour {
 public:
  float priceForCube = 1;  // [coins] copied from the cube that was picked up
};

}  // namespace burrow
