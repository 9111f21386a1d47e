#pragma once
// What the live scene shows, as JSON: for a level designer (and a test) to read the HUD without
// reading pixels. Every live object (templates left out) with its path, world position and
// active flag; the current string of every UI and world text; every image's sprite and fill.

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/scene.hpp"

namespace platform {

// `header` pairs come first, as string members (the game adds its state and screen).
[[nodiscard]] std::string scene_snapshot(
    const Scene& scene, const std::vector<std::pair<std::string, std::string>>& header);

// Writes scene_snapshot to `path`; an empty string, else why it could not.
[[nodiscard]] std::string write_scene_snapshot(
    const Scene& scene, const std::vector<std::pair<std::string, std::string>>& header,
    const std::string& path);

}  // namespace platform
