#pragma once
// Where a camera is and how it sees, and the matrices the renderer draws with. The view is
// left-handed (as glm's lookAtLH builds it): the camera looks along its forward (+Z), +X is right
// on screen and +Y up. The projection maps depth to −1..1 (perspectiveLH_NO).

#include <cstdint>

#include "platform/math/math.hpp"

namespace platform {

struct CameraPose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  float fov = 50;  // [degrees] vertical field of view
};

enum class CameraBlendStyle : std::uint8_t {
  Cut,        // the new camera at once
  EaseInOut,  // slow out of the old camera, slow into the new one (smoothstep)
  Linear,
};

struct CameraBlend {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 0.5f;  // [s]; 0 cuts whatever the style
};

// The weight of the new camera at `progress` (0..1) through a blend.
[[nodiscard]] float blend_weight(CameraBlendStyle style, float progress) noexcept;
// Positions and field of view mixed linearly, rotations the shortest way.
[[nodiscard]] CameraPose mix(const CameraPose& from, const CameraPose& to, float weight) noexcept;

[[nodiscard]] Mat4 view_matrix(const CameraPose& pose) noexcept;
[[nodiscard]] Mat4 projection_matrix(float fov_degrees, float aspect, float near_plane,
                                     float far_plane) noexcept;

}  // namespace platform
