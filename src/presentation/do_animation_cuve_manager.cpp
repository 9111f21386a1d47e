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
  flight_.kill();
  flier->set_position(from->position());
  flight_ = platform::tween::value(0.0f, 1.0f, Movetime, [this](float t) {
              const platform::Object* a = T1.get();
              const platform::Object* b = T2.get();
              platform::Object* f = target.get();
              if (!a || !b || !f) return;
              f->set_position(EMath::ParabolaAnimationCurve(MovementCurve, a->position(),
                                                            b->position(), kArcHeight, t));
            })
                .set_ease(MoveEase)
                .set_target(*flier);
}

}  // namespace burrow
