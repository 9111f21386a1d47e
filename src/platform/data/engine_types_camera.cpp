/*
 * Describes virtual cameras, their framing and the rig that blends between them to the type
 * registry. The small value types come first, then the two components that hold them. What the rig
 * works out while running, such as the active camera and the blend's progress, is not registered
 * and so is not file data.
 */
#include "platform/anim/animator.hpp"
#include "platform/camera/camera_pose.hpp"
#include "platform/camera/camera_rig.hpp"
#include "platform/camera/virtual_camera.hpp"
#include "platform/data/engine_type_groups.hpp"
#include "platform/data/ranges.hpp"
#include "platform/data/type_registry.hpp"

namespace platform {

void register_camera_types(TypeRegistry& r) {
  r.enumeration<CameraBlendStyle>("CameraBlendStyle", {{"Cut", CameraBlendStyle::Cut},
                                                       {"EaseInOut", CameraBlendStyle::EaseInOut},
                                                       {"Linear", CameraBlendStyle::Linear}});
  r.structure<CameraBlend>("CameraBlend")
      .field("style", &CameraBlend::style)
      .field("time", &CameraBlend::time)
      .range(0, 60);
  // The field of view stops short of 0 and 180 degrees, where a perspective projection breaks
  // down.
  r.structure<CameraFraming>("CameraFraming")
      .field("followOffset", &CameraFraming::follow_offset)
      .range(ranges::kPosition)
      .field("pitch", &CameraFraming::pitch)
      .range(ranges::kDegrees)
      .field("yaw", &CameraFraming::yaw)
      .range(ranges::kDegrees)
      .field("fov", &CameraFraming::fov)
      .range(1, 179);
  r.component<VirtualCamera>("VirtualCamera")
      .field("state", &VirtualCamera::state)
      .field("framing", &VirtualCamera::framing)
      .field("follow", &VirtualCamera::follow);
  // stateSource refers to an Animator, which camera_rig.hpp only declares, hence the include of
  // animator.hpp. nearPlane stays above 0, as a perspective depth range needs; narrowestAspect may
  // be 0, which turns that widening off.
  r.component<CameraRig>("CameraRig")
      .field("cameras", &CameraRig::cameras)
      .field("stateSource", &CameraRig::state_source)
      .field("defaultBlend", &CameraRig::default_blend)
      .field("nearPlane", &CameraRig::near_plane)
      .range(0.001, 1000)
      .field("farPlane", &CameraRig::far_plane)
      .range(0.01, 1e6)
      .field("narrowestAspect", &CameraRig::narrowest_aspect)
      .range(0, 10);
}

}  // namespace platform
