#pragma once
// A worker ant: it walks to free cubes of its fruit, stacks them on its back, sells them at the
// sell place like the leader does, and rests at its place when there is nothing to collect.

#include <string>

#include "platform/render/particle_effect.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class AiAntBot : public platform::Behaviour {
 public:
  std::string Tag;                              // the fruit this worker collects
  platform::Ref<platform::Object> EndPlace;     // where it rests with nothing to do
  float stacksCapacity = 0;                     // cubes it carries
  platform::Ref<platform::ParticleEffect> upgradeEffect;  // played when it is strengthened
};

}  // namespace burrow
