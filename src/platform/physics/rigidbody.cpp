/*
 * Joins a Rigidbody to the scene's PhysicsWorld while it is enabled and sums the forces and
 * impulses asked of it. The world sets world_ when it accepts the body and clears it on removal,
 * and the calls that need the world test that pointer first.
 */
#include "platform/physics/rigidbody.hpp"

#include <cassert>
#include <cmath>
#include <string>

#include "platform/log/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scene.hpp"

namespace platform {
namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Rigidbody::~Rigidbody() { leave_world(); }

void Rigidbody::add_force(Vec3 force) {
  // Once in the sum, a NaN would stay there whatever was added later.
  if (!finite(force)) {
    log_error("Rigidbody: add_force got a value that is not a number; ignored");
    return;
  }
  pending_force_ += force;
}

void Rigidbody::add_impulse(Vec3 impulse) {
  if (!finite(impulse)) {
    log_error("Rigidbody: add_impulse got a value that is not a number; ignored");
    return;
  }
  pending_impulse_ += impulse;
}

bool Rigidbody::sleeping() const { return world_ && world_->sleeping(*this); }

void Rigidbody::wake_up() {
  if (world_) world_->wake(*this);
}

void Rigidbody::on_enable() {
  Scene* scene = Scene::current();
  PhysicsWorld* world = scene ? scene->system<PhysicsWorld>() : nullptr;
  assert(world && "A Rigidbody needs a physics world: call scene.add_system<PhysicsWorld>() first");
  if (!world) {
    log_error("Rigidbody on '" + object().name + "': the scene has no PhysicsWorld");
    return;
  }
  world->add(*this);
}

void Rigidbody::on_disable() { leave_world(); }
void Rigidbody::on_destroy() { leave_world(); }

void Rigidbody::leave_world() {
  // Disabling, destroying and the destructor may all come here; remove() clears world_, so later
  // calls do nothing.
  if (world_) world_->remove(*this);
}

}  // namespace platform
