#include "platform/data/fader.hpp"

#include <cmath>

namespace platform {
namespace {

// Frame times add up to whole seconds only within rounding.
constexpr float kSnap = 1e-4f;

}  // namespace

bool Fader::fade(Color color, float speed, std::function<void()> covered) {
  if (busy() || !(speed > 0) || !std::isfinite(speed)) return false;
  color_ = color;
  speed_ = speed;
  covered_ = std::move(covered);
  phase_ = Phase::Out;
  return true;
}

void Fader::frame_step(float frame_time) {
  switch (phase_) {
    case Phase::Clear:
    case Phase::Covered:
      return;
    case Phase::Out:
      alpha_ = alpha_ + speed_ * frame_time;
      if (alpha_ < 1.0f - kSnap) return;
      alpha_ = 1.0f;
      phase_ = Phase::Covered;
      // The work may unload the scene, so it waits until nothing of the frame is running.
      scene_->run_after_frame([this] {
        std::function<void()> work = std::move(covered_);
        covered_ = nullptr;
        if (work) work();
        phase_ = Phase::In;
      });
      return;
    case Phase::In:
      alpha_ = alpha_ - speed_ * frame_time;
      if (alpha_ > kSnap) return;
      alpha_ = 0.0f;
      phase_ = Phase::Clear;
      return;
  }
}

}  // namespace platform
