#pragma once
// The map cabin: the leader walking in shows the level map, walking out hides it. With the level's
// goal met, walking in also ends the level with the win screen.

#include "platform/scene/behaviour.hpp"

namespace burrow {

class MapCabin : public platform::Behaviour {
 public:
  static inline platform::Ref<MapCabin> Instance;

 protected:
  void awake() override;
  void on_trigger_enter(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;
};

}  // namespace burrow
