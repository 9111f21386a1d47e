/*
 * Holds the enabled animators and players and advances them once per frame step, animators first.
 * Components add themselves when enabled and remove themselves when disabled; the lists own
 * nothing, so a listed component must stay alive.
 */
#include "platform/anim/animation_system.hpp"

#include <algorithm>

#include "platform/anim/animation_player.hpp"
#include "platform/anim/animator.hpp"
#include "platform/scene/frame_profile.hpp"

namespace platform {

void AnimationSystem::frame_step(float frame_time) {
  PhaseScope phase(FramePhase::Animation);
  // Advancing runs no game code, so the lists cannot change under the loop.
  for (Animator* a : animators_) a->advance(frame_time);
  for (AnimationPlayer* p : players_) p->advance(frame_time);
}

void AnimationSystem::add(Animator& a) {
  // A second entry would advance the animator twice per frame.
  if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end())
    animators_.push_back(&a);
}

void AnimationSystem::remove(Animator& a) { std::erase(animators_, &a); }

void AnimationSystem::add(AnimationPlayer& p) {
  if (std::find(players_.begin(), players_.end(), &p) == players_.end()) players_.push_back(&p);
}

void AnimationSystem::remove(AnimationPlayer& p) { std::erase(players_, &p); }

}  // namespace platform
