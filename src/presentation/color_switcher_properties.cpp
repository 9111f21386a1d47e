/*
 * Sets a particle effect's start colour to opaque white when the behaviour starts; a missing
 * effect or unlisted colour value changes nothing.
 */
#include "presentation/color_switcher_properties.hpp"

namespace burrow {

void ColorSwitcherProperties::start() {
  platform::ParticleEffect* particle = myParticle.get();
  if (!particle) return;
  switch (myColor) {
    case ObjectColor::COLOR1:
    case ObjectColor::COLOR2:
    case ObjectColor::COLOR3:
      particle->start_color = {1, 1, 1, 1};
      break;
  }
}

}  // namespace burrow
