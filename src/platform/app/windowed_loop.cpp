/*
 * Opens the window, attaches a renderer and, if the scene has Sounds, an audio device, then turns
 * window events and elapsed real time into frames. Each turn of the loop polls events into the
 * router, applies the requests they raised, advances the scene through PauseControl, swaps, and
 * waits for the next frame's deadline. Input, UI and sound are looked up in the scene, so they
 * have to be added before run_windowed is called.
 */
#include "platform/app/windowed_loop.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "platform/anim/animation_system.hpp"
#include "platform/app/pause.hpp"
#include "platform/audio/sounds.hpp"
#include "platform/camera/camera_rig.hpp"
#include "platform/input/input.hpp"
#include "platform/input/sdl_input.hpp"
#include "platform/render/render_registry.hpp"
#include "platform/time/clock.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform {

// A second call adds nothing, because each system is looked up first. Input leads because UiSystem
// is built with a reference to it.
void ensure_view_systems(Scene& scene) {
  Input* input = scene.system<Input>();
  if (!input) input = &scene.add_system<Input>();
  if (!scene.system<UiSystem>()) scene.add_system<UiSystem>(*input);
  if (!scene.system<RenderRegistry>()) scene.add_system<RenderRegistry>();
  if (!scene.system<AnimationSystem>()) scene.add_system<AnimationSystem>();
  if (!scene.system<CameraSystem>()) scene.add_system<CameraSystem>();
}

WindowedRunResult run_windowed(Scene& scene, const WindowedRun& run) {
  WindowedRunResult result;
  std::string error;
  std::shared_ptr<Window> window = Window::open(run.window, &error);
  if (!window) {
    result.error = error;
    return result;
  }
  Renderer& renderer = scene.add_system<Renderer>(window, run.render);
  if (!renderer.ready()) {
    result.error = "renderer: " + renderer.error();
    // The scene already holds this renderer as a system, and the shutdown after the loop is not
    // reached from here.
    renderer.shutdown();
    return result;
  }
  // A missing sound device does not fail the run: the reason goes to stderr and the result is left
  // alone.
  if (Sounds* sounds = scene.system<Sounds>()) {
    const std::string why = sounds->open_device();
    if (!why.empty()) std::fprintf(stderr, "burrow: no sound (%s); playing on silent\n", why.c_str());
  }
  InputRouter router(scene.system<Input>(), scene.system<UiSystem>());
  UiSystem* ui = scene.system<UiSystem>();
  // The canvases follow the window's size and the edges its screen covers.
  auto follow_window = [&] {
    // Both sizes are passed because window units and drawable pixels differ on high-density
    // displays.
    router.resize(window->size(), window->drawable_size());
    if (ui) ui->set_window_safe_area(window->covered_edges());
  };
  follow_window();

  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  auto next_frame = last;
  double total_ms = 0;
  std::int64_t draw_calls = 0;
  PauseControl pause(scene, scene.system<Input>(), &renderer);
  double session = 0;  // [s] game time and paused time: what --seconds counts
  bool quit = false;
  while (!quit) {
    WindowRequests requests;
    WindowEvent event;
    while (poll_window_event(event)) router.handle(event, requests);
    if (requests.resize) follow_window();
    if (requests.toggle_fullscreen) {
      window->set_fullscreen(!window->fullscreen());
      follow_window();
    }
    if (requests.toggle_pause) pause.toggle();
    if (requests.pause) pause.set_paused(true);
    // A quit request does not leave the loop at once: the turn runs to its end, where the
    // screenshot is written.
    quit = requests.quit;

    const auto now = clock::now();
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    const auto start = clock::now();
    // The scene cuts a long frame (a stall, a window drag) to its cap.
    if (pause.frame(elapsed)) {
      // Only turns where pause.frame returns true enter the averages. The time is taken before the
      // swap and the delay, so waiting is not counted as CPU work.
      const double ms = std::chrono::duration<double, std::milli>(clock::now() - start).count();
      total_ms += ms;
      result.stats.max_cpu_ms = std::max(result.stats.max_cpu_ms, ms);
      draw_calls += renderer.stats().draw_calls;
      ++result.stats.frames;
    }
    // A replayed pause key may have paused or resumed the game in that frame.
    router.set_paused(pause.paused());
    // A stall adds at most 0.333 s: a 2 s hang moves the session by a third of a second.
    session += std::min(elapsed, 0.333);
    if (run.seconds > 0 && session >= run.seconds) quit = true;
    if (quit && !run.screenshot.empty()) {
      // The back buffer still holds this frame until the swap.
      const PngResult png = write_png(renderer.read_pixels(), run.screenshot);
      if (!png.ok) result.error = png.error;
    }
    window->swap();

    // Hold the target frame rate; vsync may already have waited.
    const int fps = scene.clock().target_frame_rate > 0 ? scene.clock().target_frame_rate : 60;
    // The deadline moves on from the previous deadline, not from now, so small delays do not add
    // up. At 60 fps it advances 16.67 ms a turn.
    next_frame += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto after = clock::now();
    if (next_frame > after) {
      // The cast drops the fraction, so with 9.7 ms left the loop sleeps 9 ms and does not ask for
      // more than remains.
      const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next_frame - after);
      if (wait.count() > 0) SDL_Delay(static_cast<Uint32>(wait.count()));
    } else if (after - next_frame > std::chrono::milliseconds(100)) {
      next_frame = after;  // far behind (a stall): start counting afresh
    }
  }
  // A run without a counted frame keeps the default averages instead of dividing by zero.
  if (result.stats.frames > 0) {
    result.stats.cpu_ms_per_frame = total_ms / static_cast<double>(result.stats.frames);
    result.stats.draw_calls_per_frame =
        static_cast<double>(draw_calls) / static_cast<double>(result.stats.frames);
  }
  if (Sounds* sounds = scene.system<Sounds>()) sounds->close_device();
  renderer.shutdown();
  // A screenshot that could not be written also makes the run fail, through the error stored in
  // the loop.
  result.ok = result.error.empty();
  return result;
}

}  // namespace platform
