#pragma once
// Screenshots: a frame as a PNG file, and the headless run that renders offscreen (Mesa, no
// display needed) and keeps its last frame.

#include <cstdint>
#include <string>

#include "platform/render/image.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

struct PngResult {
  bool ok = false;
  std::string error;  // "PATH: what went wrong" when not ok
};

// Writes an RGBA image as PNG (alpha dropped: a frame is opaque).
[[nodiscard]] PngResult write_png(const Image& image, const std::string& path);
// Reads a PNG file as RGBA (the screenshot check reads its references so).
[[nodiscard]] PngResult read_png(const std::string& path, Image& out);

// What a run of frames did, for --stats.
struct RunStats {
  std::int64_t frames = 0;
  double draw_calls_per_frame = 0;  // mean over the frames drawn
  double cpu_ms_per_frame = 0;      // mean wall-clock time of scene.step (rendering included)
  double max_cpu_ms = 0;            // the longest frame
};
// "frames 300, draw calls per frame 14.0, CPU time per frame 3.21 ms (max 9.80 ms)"
[[nodiscard]] std::string stats_text(const RunStats& stats);

struct OffscreenRun {
  int width = 540;          // [px]
  int height = 960;         // [px]
  double seconds = 5;       // game seconds, in frames of exactly 1/60 s
  std::string screenshot;   // PNG of the last frame; empty: none
  bool every_frame = true;  // false: only the last frame is drawn (the same picture, far sooner;
                            // the stats then count that frame alone)
  RenderSettings render;
};

struct OffscreenRunResult {
  bool ok = false;          // false: no GL context could be made, or the PNG not written
  std::string error;
  RunStats stats;
};

// Runs `scene` headless for `run.seconds`, drawing every frame (or only the last one) offscreen
// with a Renderer (added to the scene here, so call it once the scene's other systems are in)
// and writing the last frame to `run.screenshot`. The scene steps exactly as run_headless steps
// it.
[[nodiscard]] OffscreenRunResult run_offscreen(Scene& scene, const OffscreenRun& run);

// One frame of the scene as it stands, drawn offscreen at w × h and written to `path`, without
// stepping the scene. The scene must not have a Renderer yet: one is added for the picture and
// shut down afterwards.
[[nodiscard]] PngResult render_to_png(Scene& scene, int width, int height,
                                      const std::string& path,
                                      const RenderSettings& settings = {});

}  // namespace platform
