/*
 * Draws a scene without a window and moves pictures between memory and PNG files. run_offscreen
 * and render_to_png each make an OffscreenContext, add a Renderer on it to the scene, and read the
 * pixels back before shutting the renderer down; the first steps a whole run through PauseControl,
 * the second draws once. The stb function bodies are compiled here through the IMPLEMENTATION
 * macros, which must be defined before their includes and in no other source file of the program,
 * or the linker finds the functions twice.
 */
#include "platform/app/screenshot.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/app/headless_loop.hpp"
#include "platform/app/pause.hpp"
#include "platform/input/input.hpp"
#include "platform/render/offscreen_context.hpp"

namespace platform {

PngResult write_png(const Image& image, const std::string& path) {
  if (image.empty()) return {false, path + ": there is no frame to write"};
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) *
                                static_cast<std::size_t>(image.height) * 3);
  // i walks four bytes a pixel and j three, so the pixel at index 2 goes from byte 8 to byte 6.
  // This counts on `pixels` holding width × height × 4 bytes, the size `rgb` was made for.
  for (std::size_t i = 0, j = 0; i < image.pixels.size(); i += 4, j += 3) {
    rgb[j] = image.pixels[i];
    rgb[j + 1] = image.pixels[i + 1];
    rgb[j + 2] = image.pixels[i + 2];
  }
  // The last argument is the length of a row in bytes: 1620 for a picture 540 wide.
  if (!stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3))
    return {false, path + ": cannot be written"};
  return {true, {}};
}

PngResult read_png(const std::string& path, Image& out) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks stb for RGBA whatever the file holds; `channels` receives the file's own
  // count. stb allocates the pixels, so its own function has to free them.
  std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(path.c_str(), &w, &h, &channels, 4),
                                                 stbi_image_free);
  if (!data) return {false, path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot be read")};
  out.width = w;
  out.height = h;
  out.pixels.assign(data.get(), data.get() + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  return {true, {}};
}

std::string stats_text(const RunStats& s) {
  char line[160];
  // snprintf cuts a longer line to fit the buffer and still ends it with a null.
  std::snprintf(line, sizeof(line),
                "frames %lld, draw calls per frame %.1f, CPU time per frame %.2f ms (max %.2f ms)",
                static_cast<long long>(s.frames), s.draw_calls_per_frame, s.cpu_ms_per_frame,
                s.max_cpu_ms);
  return line;
}

OffscreenRunResult run_offscreen(Scene& scene, const OffscreenRun& run) {
  OffscreenRunResult result;
  std::string error;
  std::shared_ptr<OffscreenContext> context =
      OffscreenContext::create({run.width, run.height, 4}, &error);
  if (!context) {
    result.error = error;
    return result;
  }
  Renderer& renderer = scene.add_system<Renderer>(context, run.render);
  if (!renderer.ready()) {
    result.error = "renderer: " + renderer.error();
    renderer.shutdown();
    return result;
  }
  // Counted in frames, as run_headless counts them, so 5 s is exactly 300 frames.
  const auto frames = static_cast<std::int64_t>(run.seconds / kHeadlessFrameTime + 0.5);
  double total_ms = 0;
  std::int64_t draw_calls = 0;
  PauseControl pause(scene, scene.system<Input>(), &renderer);
  for (std::int64_t i = 0; i < frames; ++i) {
    // Set before the frame runs, because PauseControl asks drawing() when the game is paused. A
    // run that ends paused thus still draws its last frame.
    renderer.set_drawing(run.every_frame || i + 1 == frames);
    const auto start = std::chrono::steady_clock::now();
    pause.frame(kHeadlessFrameTime);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    total_ms += ms;
    result.stats.max_cpu_ms = std::max(result.stats.max_cpu_ms, ms);
    draw_calls += renderer.stats().draw_calls;
  }
  result.stats.frames = frames;
  // A very short run rounds down to no frames: 0.005 s is 0.3 of a frame, plus 0.5 is 0.8, cut to
  // 0. The means then stay 0 instead of dividing by zero.
  if (frames > 0) {
    result.stats.cpu_ms_per_frame = total_ms / static_cast<double>(frames);
    result.stats.draw_calls_per_frame =
        static_cast<double>(draw_calls) / static_cast<double>(frames);
  }
  result.ok = true;
  if (!run.screenshot.empty()) {
    // A run of zero frames still has a picture: the scene as it stands.
    if (frames == 0) renderer.render();
    const PngResult png = write_png(renderer.read_pixels(), run.screenshot);
    if (!png.ok) {
      // The run itself went through, so its stats stay filled in beside the error.
      result.ok = false;
      result.error = png.error;
    }
  }
  renderer.shutdown();
  return result;
}

PngResult render_to_png(Scene& scene, int width, int height, const std::string& path,
                        const RenderSettings& settings) {
  std::string error;
  std::shared_ptr<OffscreenContext> context =
      OffscreenContext::create({width, height, 4}, &error);
  if (!context) return {false, error};
  Renderer& renderer = scene.add_system<Renderer>(context, settings);
  if (!renderer.ready()) {
    renderer.shutdown();
    return {false, "renderer: " + renderer.error()};
  }
  // Draws without scene.step, so game time does not move.
  renderer.render();
  PngResult result = write_png(renderer.read_pixels(), path);
  renderer.shutdown();
  return result;
}

}  // namespace platform
