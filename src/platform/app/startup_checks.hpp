#pragma once
// Checks the program makes before a run starts, so a bad path is reported in one line before
// anything is played, written or overwritten.

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Empty when a file can be written at `path`: its folder exists and may be written in, and the
// path is not a folder itself. Else "PATH: what is wrong".
[[nodiscard]] std::string check_output_file(const std::string& path);

// Empty when `path` is a file that can be read; else "PATH: what is wrong".
[[nodiscard]] std::string check_input_file(const std::string& path);

// The scenes of the assets folder (the names under scenes/, without ".json"), sorted.
[[nodiscard]] std::vector<std::string> scene_names(const std::filesystem::path& assets);

// Empty when the scene `name` exists in the assets folder; else one line saying why not, with
// the scenes that do exist.
[[nodiscard]] std::string check_scene(const std::filesystem::path& assets, const std::string& name);

}  // namespace platform
