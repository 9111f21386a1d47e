#pragma once
// The player's settings, kept in settings.json beside the save (docs/CONTROLS.md has the format):
// the key and gamepad bindings, the text size, and whether and how long camera tours play. Read once at
// start-up; a missing file is written with the defaults so there is one to edit.

#include <filesystem>
#include <string>

#include "platform/input/bindings.hpp"

namespace platform {

class Scene;

struct Settings {
  Bindings bindings = Bindings::defaults();
  float text_scale = 1;            // [kMinTextScale, kMaxTextScale] HUD and world texts
  bool skip_camera_tours = false;  // the camera stays on the leader instead of touring
  float camera_tour_time = 1;      // [kMinTourTime, 1] share of its time each stop of a tour lasts
};

inline constexpr float kMinTourTime = 0.25f;

inline constexpr float kMinTextScale = 0.5f;
inline constexpr float kMaxTextScale = 3.0f;

struct SettingsResult {
  Settings settings;
  std::string notice;  // one line when the file could not be used (the defaults are in force)
};

// The settings in `path`: keys left out keep their defaults. A file that cannot be read or has a
// mistake leaves every setting at its default, is left as it is, and `notice` says why. A
// missing file is written with the defaults.
[[nodiscard]] SettingsResult load_settings(const std::filesystem::path& path);
// The settings as the file holds them.
[[nodiscard]] std::string settings_json(const Settings& settings);

// Puts the settings in force in a scene whose engine systems are installed: the Input's bindings,
// the UI's text size, and current_settings().
void apply_settings(Scene& scene, const Settings& settings);

// The settings in force, for code that has no other way to them (the camera director).
[[nodiscard]] const Settings& current_settings();
void set_current_settings(const Settings& settings);

}  // namespace platform
