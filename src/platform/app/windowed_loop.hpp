#pragma once
// The windowed program: a window, a renderer drawing into it, SDL input fed to the scene, and a
// frame loop held at the clock's target frame rate (60 unless the game sets another; vsync where
// the driver offers it). Esc pauses and resumes, losing focus pauses, F11 toggles fullscreen.

#include <cstdint>
#include <string>

#include "platform/app/screenshot.hpp"
#include "platform/app/window.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

// The systems a scene needs to be seen and played, added when missing, in frame order: Input,
// the UI, the render lists, the animation controllers, the camera rig. Add them before the scene
// is loaded, so its components register as they are made; the Renderer comes last (the windowed
// loop or run_offscreen adds it).
void ensure_view_systems(Scene& scene);

struct WindowedRun {
  WindowSettings window;
  RenderSettings render;
  std::string screenshot;  // PNG of the last frame on exit; empty: none
  double seconds = 0;      // stop after this much game and paused time; 0: until the window closes
};

struct WindowedRunResult {
  bool ok = false;      // false: no window could be opened (error says why)
  std::string error;
  RunStats stats;
};

// Opens the window and plays `scene` until the window closes (or `run.seconds` pass).
[[nodiscard]] WindowedRunResult run_windowed(Scene& scene, const WindowedRun& run);

}  // namespace platform
