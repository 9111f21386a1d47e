/*
 * Gives its object the main camera's orientation on each update while isBilboardOn is set, using
 * the rig that start looked up once.
 */
#include "presentation/bilboard_script.hpp"

#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"

namespace burrow {

void BilboardScript::start() {
  platform::Scene* scene = platform::Scene::current();
  const auto* cameras = scene ? scene->system<platform::CameraSystem>() : nullptr;
  m_Camera = platform::Ref<platform::CameraRig>(cameras ? cameras->main_rig() : nullptr);
}

void BilboardScript::update() {
  if (!isBilboardOn) return;
  const platform::CameraRig* camera = m_Camera.get();
  if (!camera) return;
  // The camera's own rotation is used, not the direction towards it, so objects stay parallel
  // wherever they stand.
  const platform::Quat view = camera->pose().rotation;
  object().set_rotation(platform::look_rotation(view * platform::kForward, view * platform::kUp));
  platform::Vec3 angles = object().euler_angles();
  angles.z = 0;
  object().set_euler_angles(angles);
}

}  // namespace burrow
