#pragma once
// The pause every frame loop shares: the window's Esc and focus loss, and a pause key replayed
// from an --input file, stop the game between frames. While paused the scene does not step (game
// time stands still), the renderer draws the last picture under a "Paused" cover, and the
// replay's clock runs on, so a later pause key or tap in the same file resumes.

#include <cstdint>

#include "platform/scene/scene.hpp"

namespace platform {

class Input;
class Renderer;

class PauseControl {
 public:
  // Either may be null: without an Input nothing is replayed, without a Renderer no cover.
  PauseControl(Scene& scene, Input* input, Renderer* renderer) noexcept
      : scene_(scene), input_(input), renderer_(renderer) {}

  void set_paused(bool paused) noexcept;
  void toggle() noexcept { set_paused(!paused_); }
  [[nodiscard]] bool paused() const noexcept { return paused_; }

  // One frame of a loop: steps the scene by `frame_time` unless paused, then takes a replayed
  // pause key; while paused it runs the replay's clock instead and draws the cover. True when
  // the scene stepped.
  bool frame(double frame_time);

  [[nodiscard]] std::int64_t paused_frames() const noexcept { return paused_frames_; }

 private:
  Scene& scene_;
  Input* input_;
  Renderer* renderer_;
  bool paused_ = false;
  std::int64_t paused_frames_ = 0;
};

}  // namespace platform
