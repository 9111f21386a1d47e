#pragma once
// The leader's skins: which model and which drills the leader ant shows.
//
// Not built yet: the leader keeps its first model (character 0).

#include "platform/scene/behaviour.hpp"

namespace burrow {

class CharacterChangeScript : public platform::Behaviour {
 public:
  static inline platform::Ref<CharacterChangeScript> Instance;

  int CharacterIndex = 0;  // the leader's model; 0 is the first, which holds a drill in each hand

  // The scene's character, or 0 without a script in the scene.
  [[nodiscard]] static int Current();

 protected:
  void awake() override;
};

}  // namespace burrow
