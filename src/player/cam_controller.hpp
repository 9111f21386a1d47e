#pragma once
// Keeps its object on the player's position (the camera rig follows this object).

#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class CamController : public platform::Behaviour {
 public:
  platform::Ref<platform::Object> player;

 protected:
  void update() override {
    if (const platform::Object* p = player.get()) object().set_position(p->position());
  }
};

}  // namespace burrow
