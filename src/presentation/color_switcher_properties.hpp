#pragma once
// Resets a particle effect's colour for the object colour it stands for. Every colour the game
// has so far plays its particles white.

#include <cstdint>

#include "platform/render/particle_effect.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

enum class ObjectColor : std::int32_t { COLOR1 = 0, COLOR2 = 1, COLOR3 = 2 };

class ColorSwitcherProperties : public platform::Behaviour {
 public:
  ObjectColor myColor = ObjectColor::COLOR1;
  platform::Ref<platform::ParticleEffect> myParticle;

 protected:
  void start() override;
};

}  // namespace burrow
