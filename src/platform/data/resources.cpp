/*
 * Finds the assets folder, turns resource names into file paths, reads files within a size limit
 * and starts scene reloads. A name should pass the check before it becomes a path, since building
 * the path checks nothing. A reload is only scheduled here, and a flag stays set until its work
 * runs, so a second request in between is refused.
 */
#include "platform/data/resources.hpp"

#include <SDL.h>

#include <fstream>
#include <system_error>

#include "platform/data/fader.hpp"
#include "platform/log/log.hpp"

namespace platform {

namespace fs = std::filesystem;

fs::path find_assets_folder() {
  std::error_code ec;
  if (fs::is_directory("assets", ec)) return "assets";
  char* base = SDL_GetBasePath();
  if (!base) return {};
  fs::path dir = base;
  // SDL hands the string over to the caller, so it is freed once dir holds a copy.
  SDL_free(base);
  // SDL's base path ends in a separator, and "/a/b/" has the parent "/a/b": drop it first.
  if (dir.filename().empty()) dir = dir.parent_path();
  // From /a/b/build/bin this looks in bin, build, b and a, in that order.
  for (int up = 0; up <= 3 && !dir.empty(); ++up) {
    if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
    // A root folder is its own parent, so going on would only test it again.
    if (!dir.has_relative_path()) break;
    dir = dir.parent_path();
  }
  return {};
}

Resources::Resources(Scene& scene, const TypeRegistry& registry, fs::path assets)
    : scene_(&scene), registry_(&registry), assets_(std::move(assets)) {}

std::string Resources::check_name(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name.front() == '/') return "is absolute: names are relative to the assets folder";
  std::size_t start = 0;
  // Runs one step past the end so the last part is checked like the others: in "a/.." the step at
  // 4 tests "..".
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size()) {
      // Where char is signed, UTF-8 bytes above 0x7f would be negative and pass for control
      // characters without the cast.
      const auto c = static_cast<unsigned char>(name[i]);
      if (c == 0) return "contains a NUL character";
      if (c < 0x20 || c == 0x7f) return "contains a control character";
      if (c == '\\') return "contains a backslash: use '/' between folders";
      if (c == ':') return "contains a colon";
      if (c != '/') continue;
    }
    const std::string_view part = name.substr(start, i - start);
    if (part.empty()) return "has an empty part (\"//\" or a '/' at the end)";
    if (part == "..") return "would leave the assets folder (\"..\")";
    if (part == ".") return "has a \".\" part";
    start = i + 1;
  }
  return {};
}

fs::path Resources::path_of(std::string_view name) const {
  // Appended as text, so a dot in the name survives: "v1.5" gives "v1.5.json".
  return assets_ / (std::string(name) + ".json");
}

std::string Resources::shown_path(const fs::path& path) const { return path.generic_string(); }

bool Resources::read_file(const fs::path& path, std::string& out, std::string& error) const {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    error = shown_path(path) + " does not exist";
    return false;
  }
  if (!fs::is_regular_file(status)) {
    error = shown_path(path) + " is not a file";
    return false;
  }
  const auto size = fs::file_size(path, ec);
  if (ec) {
    error = "cannot read " + shown_path(path) + ": " + ec.message();
    return false;
  }
  if (size > limits.max_file_bytes) {
    error = shown_path(path) + " is " + std::to_string(size) + " bytes, more than the " +
            std::to_string(limits.max_file_bytes) + " a scene file may have";
    return false;
  }
  // Binary mode keeps the byte count equal to file_size; newline translation would make the read
  // fall short and fail.
  std::ifstream in(path, std::ios::binary);
  out.assign(static_cast<std::size_t>(size), '\0');
  if (!in || !in.read(out.data(), static_cast<std::streamsize>(size))) {
    error = "cannot read " + shown_path(path);
    return false;
  }
  return true;
}

// The returned view points at the map's own key, so it is valid only while that entry stays in
// templates_.
std::string_view Resources::name_of(const Object& root) const {
  for (const auto& [name, ref] : templates_)
    if (ref.get() == &root) return name;
  return {};
}

bool Resources::reload_scene(Color color, float speed) {
  Fader* fader = scene_->system<Fader>();
  // A fade already running for another reason also refuses the reload.
  if (reloading_ || active_scene_.empty() || (fader && fader->busy())) return false;
  reloading_ = true;
  auto work = [this] {
    reloading_ = false;
    static_cast<void>(reload_now());
  };
  // Without a fader, or when it turns the fade down, the same work is queued for after the frame.
  if (!fader || !fader->fade(color, speed, work)) scene_->run_after_frame(work);
  return true;
}

}  // namespace platform
