#pragma once
// The --input file: a JSON timeline of input replayed by the scene's Input, in windowed and
// headless runs alike, so a session with the same --seed plays out the same way. The format is
// in docs/CONTROLS.md:
//
//   { "events": [
//       { "time": 0.5, "stick": [0, 1] },
//       { "time": 3.0, "tap": [540, 300] },
//       { "time": 4.0, "drag": { "from": [540, 600], "to": [760, 600], "seconds": 0.5 } },
//       { "time": 5.0, "key": "Space", "hold": 0.1 } ] }
//
// Times are game seconds; points are canvas units (1080 × 1920 reference, origin bottom left).

#include <string>
#include <string_view>

#include "platform/input/scripted_input.hpp"

namespace platform {

struct InputFileResult {
  bool ok = false;
  std::string error;  // "FILE: event N: what is wrong"
  int events = 0;     // entries added
};

// Adds the file's events to `script`. On an error nothing is added.
[[nodiscard]] InputFileResult load_input_file(const std::string& path, ScriptedInput& script);
[[nodiscard]] InputFileResult load_input_text(std::string_view json, std::string_view source_name,
                                              ScriptedInput& script);

}  // namespace platform
