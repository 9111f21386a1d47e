/*
 * Reads the player's settings from a JSON file, checks them and hands them to the running scene.
 * load_settings fills a fresh Settings through read_settings, and the first problem drops the
 * whole file for the defaults, with a notice saying why. apply_settings then passes the values to
 * the input and UI systems and keeps a copy for the whole process, which current_settings returns.
 * settings_json writes the same keys read_settings accepts, so a new setting has to be added to
 * both.
 */
#include "platform/app/settings.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/input/input.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Built on the first call, so it is ready even for code that runs while other statics are being
// set up.
Settings& current() {
  static Settings s;
  return s;
}

// One action's list of names (keys or buttons) into `out`; empty, or what is wrong.
template <class T, class Named>
std::string read_names(const Json& list, std::string_view where, Named named, std::vector<T>& out) {
  if (!list.is_array()) return std::string(where) + ": expected a list of names";
  // A list in the file replaces the default names instead of adding to them, so [] leaves the
  // action with none. An action the file does not mention keeps its defaults.
  out.clear();
  for (const Json& n : list) {
    // An entry that is not a string, such as 7, becomes nullopt and gets the same error as an
    // unknown name.
    const auto value = n.is_string() ? named(n.get<std::string>()) : std::nullopt;
    if (!value) return std::string(where) + ": unknown name " + n.dump() + " (names as in CONTROLS.md)";
    out.push_back(*value);
  }
  return {};
}

template <class T, class Named>
std::string read_bindings(const Json& table, std::string_view group, Named named,
                          std::array<std::vector<T>, kActionCount>& out) {
  if (!table.is_object()) return std::string(group) + ": expected {\"up\": [...], ...}";
  for (const auto& [name, list] : table.items()) {
    const std::optional<Action> action = action_named(name);
    const std::string where = std::string(group) + "." + name;
    if (!action) return where + ": unknown action (up, down, left, right, pause, fullscreen)";
    // The action's enum value is its index in the table, as it is in settings_json.
    if (std::string why = read_names(list, where, named, out[static_cast<std::size_t>(*action)]);
        !why.empty())
      return why;
  }
  return {};
}

// Writes into `s` as it goes, so an error can leave it half filled; the caller passes a scratch
// copy. Each get follows a type check, so a value of the wrong type gives a message and not an
// exception.
std::string read_settings(const Json& j, Settings& s) {
  if (!j.is_object()) return "expected an object {...}";
  for (const auto& [key, value] : j.items()) {
    if (key == "textScale") {
      // The message spells the limits out by hand and has to be kept in step with kMinTextScale
      // and kMaxTextScale.
      if (!value.is_number() || !(value.get<double>() >= kMinTextScale) ||
          !(value.get<double>() <= kMaxTextScale))
        return "textScale: expected a number from 0.5 to 3, got " + value.dump();
      s.text_scale = value.get<float>();
    } else if (key == "skipCameraTours") {
      if (!value.is_boolean()) return "skipCameraTours: expected true or false, got " + value.dump();
      s.skip_camera_tours = value.get<bool>();
    } else if (key == "cameraTourTime") {
      if (!value.is_number() || !(value.get<double>() >= kMinTourTime) ||
          !(value.get<double>() <= 1))
        return "cameraTourTime: expected a number from 0.25 to 1, got " + value.dump();
      s.camera_tour_time = value.get<float>();
    } else if (key == "keys") {
      if (auto why = read_bindings(value, "keys", key_named, s.bindings.keys); !why.empty())
        return why;
    } else if (key == "gamepad") {
      if (auto why = read_bindings(value, "gamepad", button_named, s.bindings.buttons);
          !why.empty())
        return why;
    } else {
      return "unknown setting \"" + key + "\"";
    }
  }
  return {};
}

}  // namespace

std::string settings_json(const Settings& s) {
  Json j;
  j["textScale"] = s.text_scale;
  j["skipCameraTours"] = s.skip_camera_tours;
  j["cameraTourTime"] = s.camera_tour_time;
  Json keys = Json::object(), buttons = Json::object();
  for (std::size_t a = 0; a < kActionCount; ++a) {
    const std::string name(action_name(static_cast<Action>(a)));
    // Starts as an empty array, so an action without keys is written as []. Left alone it would be
    // null, which read_names refuses on the next load.
    keys[name] = Json::array();
    for (Key k : s.bindings.keys[a]) keys[name].push_back(std::string(key_name(k)));
    buttons[name] = Json::array();
    for (GamepadButton b : s.bindings.buttons[a]) buttons[name].push_back(std::string(button_name(b)));
  }
  j["keys"] = keys;
  j["gamepad"] = buttons;
  return j.dump(2) + "\n";
}

SettingsResult load_settings(const fs::path& path) {
  SettingsResult r;
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    std::ofstream(path) << settings_json(r.settings);  // one to edit; a failure is harmless
    return r;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  Json j;
  std::string why;
  if (!in) {
    why = "cannot be read";
  } else {
    try {
      // An empty file ends up here as empty text, which is not valid JSON, and is reported as
      // such.
      j = Json::parse(text.str());
      Settings read;
      why = read_settings(j, read);
      // Copied only when every key passed, so one bad value never leaves a mix of file and
      // defaults.
      if (why.empty()) r.settings = read;
    } catch (const Json::parse_error& e) {
      why = std::string("not JSON (") + e.what() + ")";
    }
  }
  if (!why.empty())
    r.notice = "settings file " + path.string() + ": " + why + "; using the default settings";
  return r;
}

// Call it once the scene has its systems: one that is absent is skipped, and adding it later does
// not bring the settings to it.
void apply_settings(Scene& scene, const Settings& settings) {
  if (Input* input = scene.system<Input>()) input->bindings = settings.bindings;
  if (UiSystem* ui = scene.system<UiSystem>()) ui->text_scale = settings.text_scale;
  set_current_settings(settings);
}

// Gives a reference to the shared copy itself, so a caller that holds on to it sees later changes.
const Settings& current_settings() { return current(); }
void set_current_settings(const Settings& settings) { current() = settings; }

}  // namespace platform
