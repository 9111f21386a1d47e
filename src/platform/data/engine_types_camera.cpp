#include "platform/anim/animator.hpp"
#include "platform/camera/camera_pose.hpp"
#include "platform/camera/camera_rig.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/data/engine_type_groups.hpp"
#include "platform/data/type_registry.hpp"

namespace platform {

void register_camera_types(TypeRegistry& r) {
  r.enumeration<CameraBlendStyle>("CameraBlendStyle", {{"Cut", CameraBlendStyle::Cut},
                                                       {"EaseInOut", CameraBlendStyle::EaseInOut},
                                                       {"Linear", CameraBlendStyle::Linear}});
  r.structure<CameraBlend>("CameraBlend")
      .field("style", &CameraBlend::style)
      .field("time", &CameraBlend::time);
  r.structure<CameraFraming>("CameraFraming")
      .field("followOffset", &CameraFraming::follow_offset)
      .field("pitch", &CameraFraming::pitch)
      .field("yaw", &CameraFraming::yaw)
      .field("fov", &CameraFraming::fov);
  r.component<VirtualCamera>("VirtualCamera")
      .field("state", &VirtualCamera::state)
      .field("framing", &VirtualCamera::framing)
      .field("follow", &VirtualCamera::follow);
  r.component<CameraRig>("CameraRig")
      .field("cameras", &CameraRig::cameras)
      .field("stateSource", &CameraRig::state_source)
      .field("defaultBlend", &CameraRig::default_blend)
      .field("nearPlane", &CameraRig::near_plane)
      .field("farPlane", &CameraRig::far_plane);
}

}  // namespace platform
