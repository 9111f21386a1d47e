#include "platform/app/pause.hpp"

#include "platform/input/input.hpp"
#include "platform/render/renderer.hpp"

namespace platform {

void PauseControl::set_paused(bool paused) noexcept {
  paused_ = paused;
  if (renderer_) renderer_->set_paused(paused);
}

bool PauseControl::frame(double frame_time) {
  if (paused_) {
    ++paused_frames_;
    if (input_ && input_->replay_paused(frame_time)) set_paused(false);
    // Still paused, or resumed this frame: the game steps from the next frame on. A run that
    // draws only its last frame leaves the paused ones before it undrawn too.
    if (renderer_ && renderer_->drawing()) renderer_->render();
    return false;
  }
  scene_.step(frame_time);
  if (input_ && input_->take_pause_request()) set_paused(true);
  return true;
}

}  // namespace platform
