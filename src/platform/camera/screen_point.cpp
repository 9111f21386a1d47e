#include "platform/camera/screen_point.hpp"

#include <cmath>

#include "platform/camera/camera_rig.hpp"

namespace platform {

ScreenPoint world_to_viewport(const Mat4& view_projection, Vec3 world) noexcept {
  const Vec4 clip = view_projection * Vec4(world, 1);
  ScreenPoint out;
  out.in_front = clip.w > 1e-6f;
  // Behind the camera a divide by w would flip the point to the wrong side; by |w| it keeps
  // its side, pushed far out so it never reads as on screen.
  const float w = std::max(std::abs(clip.w), 1e-6f);
  Vec2 ndc(clip.x / w, clip.y / w);
  if (!out.in_front) ndc *= 1e3f;
  out.viewport = ndc * 0.5f + Vec2(0.5f, 0.5f);
  return out;
}

ScreenPoint world_to_viewport(Vec3 world, float aspect) noexcept {
  Scene* scene = Scene::current();
  const CameraSystem* cameras = scene ? scene->system<CameraSystem>() : nullptr;
  const CameraRig* rig = cameras ? cameras->main_rig() : nullptr;
  if (!rig) return {};
  return world_to_viewport(rig->projection(aspect) * rig->view(), world);
}

}  // namespace platform
