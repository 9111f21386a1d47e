// Renders a scene offscreen (or in a window, with --window) and writes a PNG of its last frame:
//   render_probe [--window] OUT.png [WIDTH HEIGHT SECONDS [SCENE]]
// SCENE names assets/scenes/SCENE.json; without it the showcase built in code is drawn.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game_types.hpp"
#include "soil/soil_types.hpp"
#include "platform/app/screenshot.hpp"
#include "platform/app/showcase.hpp"
#include "platform/app/windowed_loop.hpp"
#include "platform/data/resources.hpp"
#include "platform/data/type_registry.hpp"

int main(int argc, char** argv) {
  const bool windowed = argc > 1 && std::string(argv[1]) == "--window";
  // Dropping the flag shifts the arguments by one, so argv[1] is OUT.png from here on in both
  // modes. For "--window a.png 640 360 2", argc goes from 6 to 5.
  if (windowed) {
    --argc;
    ++argv;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: render_probe OUT.png [WIDTH HEIGHT SECONDS [SCENE]]\n");
    return 2;
  }
  platform::OffscreenRun run;
  run.screenshot = argv[1];
  // The size is read only when both numbers are given. With a width alone argc is 3, the width is
  // ignored and the defaults in OffscreenRun stay.
  if (argc >= 4) {
    run.width = std::atoi(argv[2]);
    run.height = std::atoi(argv[3]);
  }
  // SECONDS falls back to 1. atof gives 0 for text that is no number, without an error.
  run.seconds = argc >= 5 ? std::atof(argv[4]) : 1.0;
  const std::filesystem::path assets = platform::find_assets_folder();
  run.render.materials_path = (assets / "materials.json").string();
  platform::TypeRegistry registry;
  platform::register_engine_types(registry);
  burrow::register_game_types(registry);
  burrow::register_soil_types(registry);
  registry.install();
  platform::Scene scene;
  platform::ensure_view_systems(scene);
  // After the shift, OUT, WIDTH, HEIGHT, SECONDS and SCENE together with the program name make
  // argc 6, so a scene can be named only when size and seconds are given too.
  if (argc >= 6) {
    auto& resources = scene.add_system<platform::Resources>(scene, registry, assets);
    const platform::LoadResult loaded = resources.load_scene(argv[5]);
    if (!loaded.ok()) {
      for (const auto& e : loaded.errors) std::fprintf(stderr, "%s\n", e.text().c_str());
      return 1;
    }
  } else {
    platform::build_showcase(scene);
  }
  if (windowed) {
    // The offscreen settings are copied over, so both modes draw the same scene with the same
    // size, duration and render settings.
    platform::WindowedRun w;
    w.window.width = run.width;
    w.window.height = run.height;
    w.render = run.render;
    w.screenshot = run.screenshot;
    w.seconds = run.seconds;
    const platform::WindowedRunResult r = platform::run_windowed(scene, w);
    if (!r.ok) {
      std::fprintf(stderr, "render_probe: %s\n", r.error.c_str());
      return 1;
    }
    std::printf("%s\n", platform::stats_text(r.stats).c_str());
    return 0;
  }
  const platform::OffscreenRunResult r = platform::run_offscreen(scene, run);
  if (!r.ok) {
    std::fprintf(stderr, "render_probe: %s\n", r.error.c_str());
    return 1;
  }
  std::printf("%s\n", platform::stats_text(r.stats).c_str());
  return 0;
}
