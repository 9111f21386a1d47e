/*
 * Tests paths and scene names against the file system without writing anything, and returns the
 * problem as text, or an empty string when there is none. The two path checks stand alone;
 * check_scene uses scene_names to list the choices in its message.
 */
#include "platform/app/startup_checks.hpp"

#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "platform/data/resources.hpp"

namespace platform {

namespace fs = std::filesystem;

std::string check_output_file(const std::string& path) {
  std::error_code ec;
  if (path.empty()) return "the output path is empty";
  const fs::path file(path);
  if (fs::is_directory(file, ec)) return path + ": is a folder, not a file";
  // A bare name such as "out.png" has no parent path, so the current folder is tested.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) return path + ": the folder " + folder.string() + " does not exist";
  // An existing file needs write permission itself; a new one needs write and search permission on
  // its folder.
  if (fs::exists(file, ec) ? access(path.c_str(), W_OK) != 0
                           : access(folder.c_str(), W_OK | X_OK) != 0)
    return path + ": cannot be written";
  return {};
}

std::string check_input_file(const std::string& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (!fs::exists(status)) return path + ": does not exist";
  if (fs::is_directory(status)) return path + ": is a folder, not a file";
  if (access(path.c_str(), R_OK) != 0) return path + ": cannot be read";
  return {};
}

std::vector<std::string> scene_names(const fs::path& assets) {
  std::vector<std::string> names;
  // With an error code, a missing scenes folder gives an empty list instead of an exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(assets / "scenes", ec))
    if (entry.path().extension() == ".json" && entry.is_regular_file(ec))
      names.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting keeps messages stable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string check_scene(const fs::path& assets, const std::string& name) {
  // Checked before the name becomes part of a path.
  std::string why = Resources::check_name(name);
  if (!why.empty()) {
    why = "the name " + why;
  } else {
    const fs::path file = assets / "scenes" / (name + ".json");
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return {};
    why = file.generic_string() + " does not exist";
  }
  std::string known;
  for (const std::string& n : scene_names(assets)) known += (known.empty() ? "" : ", ") + n;
  return "--scene " + name + ": " + why + "; the scenes are: " + (known.empty() ? "none" : known);
}

}  // namespace platform
