#pragma once
// A full-screen colour over the frame, for scene changes: fade to a colour, do the work while the
// screen is covered (after that frame, outside every hook), fade back in. The renderer draws
// color() with alpha() over everything.

#include <functional>

#include "platform/math/math.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

class Fader : public FrameSystem {
 public:
  explicit Fader(Scene& scene) : scene_(&scene) {}

  // Fades to `color` at `speed` [alpha per second; 1 = one second], runs `covered` after the
  // frame in which the screen became fully covered, then fades back in at the same speed.
  // False, and nothing happens, while a fade is running or when speed is not positive.
  bool fade(Color color, float speed, std::function<void()> covered);

  [[nodiscard]] bool busy() const noexcept { return phase_ != Phase::Clear; }
  // 0 clear .. 1 covered.
  [[nodiscard]] float alpha() const noexcept { return alpha_; }
  // The colour being faded to; its own alpha scales alpha().
  [[nodiscard]] Color color() const noexcept { return color_; }

  void frame_step(float frame_time) override;

 private:
  enum class Phase { Clear, Out, Covered, In };
  Scene* scene_;
  Phase phase_ = Phase::Clear;
  Color color_{0, 0, 0, 1};
  float alpha_ = 0;
  float speed_ = 1;
  std::function<void()> covered_;
};

}  // namespace platform
