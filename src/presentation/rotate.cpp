#include "presentation/rotate.hpp"

#include "platform/scene/object.hpp"
#include "platform/time/clock.hpp"

namespace burrow {

void Rotate::start() { angle = object().euler_angles(); }

// The angles are kept here rather than read back each frame: read-back Euler angles may flip
// to an equivalent triple, which would throw a tilted object's spin off.
void Rotate::update() {
  angle.y += kDegreesPerSecond * platform::frame_time();
  object().set_euler_angles(angle);
}

void RotateObjectAlongAxis::update() { object().rotate(Rotation); }

}  // namespace burrow
