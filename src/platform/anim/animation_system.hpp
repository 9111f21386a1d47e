#pragma once
// Advances every enabled animation controller and player on frame ticks; add it with
// scene.add_system<AnimationSystem>(). Without it, controllers keep their states and parameters
// but their time stands still.

#include <vector>

#include "platform/scene/scene.hpp"

namespace platform {

class Animator;
class AnimationPlayer;

class AnimationSystem final : public FrameSystem {
 public:
  AnimationSystem() {
    animators_.reserve(64);
    players_.reserve(16);
  }

  void frame_step(float frame_time) override;

  void add(Animator& a);
  void remove(Animator& a);
  void add(AnimationPlayer& p);
  void remove(AnimationPlayer& p);
  [[nodiscard]] const std::vector<Animator*>& animators() const noexcept { return animators_; }
  [[nodiscard]] const std::vector<AnimationPlayer*>& players() const noexcept { return players_; }

 private:
  std::vector<Animator*> animators_;  // in the order they were enabled
  std::vector<AnimationPlayer*> players_;
};

}  // namespace platform
