#include "platform/app/headless_loop.hpp"

namespace platform {

std::int64_t run_headless(Scene& scene, double seconds) {
  // Count frames rather than add times, so 5 s is exactly 300 frames.
  const auto frames = static_cast<std::int64_t>(seconds / kHeadlessFrameTime + 0.5);
  for (std::int64_t i = 0; i < frames; ++i) scene.step(kHeadlessFrameTime);
  return frames;
}

}  // namespace platform
