#pragma once
// Spinners for props: `Rotate` turns steadily about the vertical axis at 100 degrees per second;
// `RotateObjectAlongAxis` turns by a fixed amount every frame, so it spins faster at a higher
// frame rate (as the props it was made for expect).

#include "platform/math/math.hpp"
#include "platform/scene/behaviour.hpp"

namespace burrow {

class Rotate : public platform::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 100;

  platform::Vec3 angle{0, 0, 0};  // [degrees] the object's Euler angles, taken at start

 protected:
  void start() override;
  void update() override;
};

class RotateObjectAlongAxis : public platform::Behaviour {
 public:
  platform::Vec3 Rotation{0, 0, 0};  // [degrees per frame] local Euler turn, not scaled by time

 protected:
  void update() override;
};

}  // namespace burrow
