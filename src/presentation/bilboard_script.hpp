#pragma once
// Turns its object to face the way the main camera looks (a sign, a price tag over a pad), kept
// upright on screen: the roll about its own forward axis is dropped.

#include "platform/camera/camera_rig.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"

namespace burrow {

class BilboardScript : public platform::Behaviour {
 public:
  bool isBilboardOn = false;                 // faces the camera while set
  platform::Ref<platform::CameraRig> m_Camera;  // the scene's main camera, found at start

 protected:
  void start() override;
  void update() override;
};

}  // namespace burrow
