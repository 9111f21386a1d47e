#include "platform/app/headless_loop.hpp"

#include "platform/app/pause.hpp"
#include "platform/input/input.hpp"

namespace platform {

std::int64_t run_headless(Scene& scene, double seconds) {
  // Count frames rather than add times, so 5 s is exactly 300 frames. Paused frames count too:
  // a replay that pauses and never resumes still ends.
  const auto frames = static_cast<std::int64_t>(seconds / kHeadlessFrameTime + 0.5);
  PauseControl pause(scene, scene.system<Input>(), nullptr);
  for (std::int64_t i = 0; i < frames; ++i) pause.frame(kHeadlessFrameTime);
  return frames;
}

}  // namespace platform
