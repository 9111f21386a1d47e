#pragma once
// A virtual camera: a framing of a follow point. It stands at the point plus a world offset and
// looks down at a fixed angle; the rig shows one (or a blend of two) at a time.

#include <string>
#include <string_view>

#include "platform/camera/camera_pose.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

struct CameraFraming {
  Vec3 follow_offset{0, 12, -9};  // [world units] the camera's position from the follow point
  float pitch = 50;               // [degrees] down from level (positive looks down)
  float yaw = 0;                  // [degrees] about world up; 0 looks along +Z
  float fov = 50;                 // [degrees] vertical field of view
};

class VirtualCamera : public Component {
 public:
  std::string state;      // the rig state that shows it ("Shop", "Plane", ...); empty: its
                          // object's name
  CameraFraming framing;
  Ref<Object> follow;     // the point it frames; none: it stands at its own object

  [[nodiscard]] std::string_view state_name() const {
    return state.empty() ? std::string_view(object().name) : std::string_view(state);
  }
  // Where it is now: follow point + offset, turned by pitch then yaw.
  [[nodiscard]] CameraPose pose() const;

 protected:
  void remap_refs(const CopyMap& map) override { follow = map.map(follow); }
};

}  // namespace platform
