/*
 * Throws one object along an arc each time space goes down. Move places it at T1 and starts a 0 to
 * 1 tween, whose callback turns progress into a point on the arc.
 */
#include "presentation/do_animation_cuve_manager.hpp"

#include "core/e_math.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/scene.hpp"

namespace burrow {

void DoAnimationCuveManager::update() {
  const platform::Scene* scene = platform::Scene::current();
  const platform::Input* input = scene ? scene->system<platform::Input>() : nullptr;
  if (input && input->key_down(platform::Key::Space)) Move();
}

void DoAnimationCuveManager::Move() {
  platform::Object* flier = target.get();
  const platform::Object* from = T1.get();
  if (!flier || !from || !T2) return;
  // The old flight must stop before the object is put back, or both tweens would write its
  // position.
  flight_.kill();
  flier->set_position(from->position());
  // The flight keeps its own handles and curve: it may outlive this behaviour's object.
  flight_ = platform::tween::value(0.0f, 1.0f, Movetime,
                                   [a = T1, b = T2, f = target, curve = MovementCurve](float t) {
                                     // The handles are looked up at every step, so the arc follows
                                     // ends that move, and a step after one of the three objects
                                     // is gone does nothing.
                                     const platform::Object* from_now = a.get();
                                     const platform::Object* to = b.get();
                                     platform::Object* flying = f.get();
                                     if (!from_now || !to || !flying) return;
                                     flying->set_position(EMath::ParabolaAnimationCurve(
                                         curve, from_now->position(), to->position(), kArcHeight, t));
                                   })
                .set_ease(MoveEase)
                .set_target(*flier);
}

}  // namespace burrow
