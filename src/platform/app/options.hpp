#pragma once
// The command line of the program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/rect.hpp"

namespace platform {

// The longest run --seconds may ask for: a little over eleven game days.
inline constexpr double kMaxSeconds = 1e6;
// The widest inset --safe-area may ask for, in canvas units (half the design height).
inline constexpr float kMaxSafeInset = 960;

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  double seconds = 5.0;                // run length in game seconds (0, kMaxSeconds]
  std::optional<std::string> save_path;  // default: the user data folder
  std::optional<std::string> log_path;   // default: log lines go to stderr
  std::optional<std::uint64_t> seed;     // default: a fresh seed each run
  std::optional<std::string> scene;      // a scene of assets/scenes/ instead of the game
  std::optional<std::string> dump_scene; // load this file, print it back as JSON, exit
  std::optional<std::string> assets_dir; // default: found beside the program or the working dir
  std::optional<std::string> screenshot;  // PNG of the last frame, windowed or headless
  std::optional<std::string> snapshot;    // the live scene as JSON at the end of the run
  bool fullscreen = false;                // start in desktop fullscreen (F11 toggles)
  bool stats = false;                     // frames, draw calls and CPU time per frame at exit
  std::optional<std::string> input_path;  // replay a JSON input timeline (docs/CONTROLS.md)
  int width = 540;                        // [px] window or offscreen picture [16..8192]
  int height = 960;                       // [px]
  std::optional<std::string> font_path;   // a TrueType font instead of DejaVuSans
  bool showcase = false;                  // the showcase scene built in code
  bool seconds_given = false;             // --seconds was passed: a windowed run stops too
  bool autoplay = false;                  // a built-in player steers
  std::optional<std::string> record;      // a CSV of the run's numbers every few game seconds
  bool watch = false;                     // reload the scene when a file under assets/ changes
  std::optional<int> level;               // start at this level number (kept in the save)
  std::optional<Insets> safe_area;        // [canvas units] instead of what the window knows
};

struct ParseResult {
  Options options;
  std::string error;  // empty on success; else one line saying what is wrong
};

[[nodiscard]] ParseResult parse_options(const std::vector<std::string>& args);
[[nodiscard]] std::string usage_text();

}  // namespace platform
