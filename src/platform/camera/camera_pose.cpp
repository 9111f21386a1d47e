/*
 * Blends two camera poses and builds the view and projection matrices from a pose, as pure
 * functions that keep no state.
 */
#include "platform/camera/camera_pose.hpp"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace platform {

float blend_weight(CameraBlendStyle style, float progress) noexcept {
  // Written so that a NaN progress also ends up as 0.
  const float t = progress > 0 ? std::min(progress, 1.0f) : 0.0f;
  switch (style) {
    case CameraBlendStyle::Cut: return 1;
    case CameraBlendStyle::Linear: return t;
    // Smoothstep: a quarter of the way through, the weight is only about 0.16.
    case CameraBlendStyle::EaseInOut: return t * t * (3 - 2 * t);
  }
  return t;
}

CameraPose mix(const CameraPose& from, const CameraPose& to, float w) noexcept {
  // The ends return the given poses exactly, without rounding from the interpolation.
  if (w <= 0) return from;
  if (w >= 1) return to;
  return {glm::mix(from.position, to.position, w), glm::slerp(from.rotation, to.rotation, w),
          from.fov + (to.fov - from.fov) * w};
}

Mat4 view_matrix(const CameraPose& pose) noexcept {
  const Vec3 forward = pose.rotation * kForward;
  const Vec3 up = pose.rotation * kUp;
  return glm::lookAtLH(pose.position, pose.position + forward, up);
}

Mat4 projection_matrix(float fov_degrees, float aspect, float near_plane,
                       float far_plane) noexcept {
  // At 0 or 180 degrees the projection's tangent term would break down.
  const float fov = std::clamp(fov_degrees, 1.0f, 179.0f);
  const float a = aspect > 0 ? aspect : 1.0f;
  return glm::perspectiveLH_NO(glm::radians(fov), a, near_plane, far_plane);
}

}  // namespace platform
