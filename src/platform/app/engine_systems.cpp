#include "platform/app/engine_systems.hpp"

#include "platform/app/windowed_loop.hpp"
#include "platform/audio/sounds.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/tween/tween.hpp"

namespace platform {

void install_engine_systems(Scene& scene) {
  if (!scene.system<PhysicsWorld>()) scene.add_system<PhysicsWorld>();
  if (!scene.system<NavMesh>()) scene.add_system<NavMesh>();
  if (!scene.system<TweenSystem>()) scene.add_system<TweenSystem>();
  // Made in every run; only the window opens a device, so headless runs stay silent.
  if (!scene.system<Sounds>()) scene.add_system<Sounds>();
  ensure_view_systems(scene);
}

}  // namespace platform
