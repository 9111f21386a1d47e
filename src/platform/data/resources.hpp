#pragma once
// Named resources and scene loading. Every level, template and scene is a JSON file under the
// assets folder (docs/LEVELS.md has the format):
//
//   template "AllLevels/Level3"  → <assets>/AllLevels/Level3.json
//   scene "Game"                 → <assets>/scenes/Game.json
//
// A load reads and checks the whole file, and every template it names (recursively), before it
// makes a single object: either all of it is made, inside one creation batch, or nothing is and
// every error is reported. Templates are loaded once per scene and shared.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/load_error.hpp"
#include "platform/data/type_registry.hpp"
#include "platform/math/math.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

struct LoadLimits {
  std::size_t max_file_bytes = 16u << 20;  // [bytes] a larger file is refused
  int max_depth = 64;                      // nested arrays and objects in one file
  std::size_t max_keys = 1024;             // keys in one JSON object
  std::size_t max_errors = 200;            // listed per load; the rest are counted in one line
  std::size_t max_objects = 50000;         // made by one file, repeats and placed copies included
};

// The assets folder when none is given: "assets" in the working directory, else "assets" beside
// the program or up to three folders above it (a build folder inside the source tree). Empty
// when there is none.
[[nodiscard]] std::filesystem::path find_assets_folder();

class Resources : public FrameSystem {
 public:
  // The registry must outlive this. `assets` is the folder names are resolved in.
  Resources(Scene& scene, const TypeRegistry& registry, std::filesystem::path assets);

  // --- names -------------------------------------------------------------------------------
  // Empty when `name` may name a resource; else what is wrong with it. A name is relative,
  // '/'-separated, and cannot leave the assets folder: no "." or ".." part, no empty part, no
  // backslash, colon or control character.
  [[nodiscard]] static std::string check_name(std::string_view name);
  // <assets>/<name>.json (the name is not checked here).
  [[nodiscard]] std::filesystem::path path_of(std::string_view name) const;
  [[nodiscard]] const std::filesystem::path& assets() const noexcept { return assets_; }

  // --- templates ---------------------------------------------------------------------------
  // The template named `name`, loaded into the scene on first use and shared afterwards. Null
  // when it cannot be loaded: its errors are logged, and added to `errors` when given.
  Object* load(std::string_view name, std::vector<LoadError>* errors = nullptr);
  // The name `root` was loaded under by this scene's loads, or empty.
  [[nodiscard]] std::string_view name_of(const Object& root) const;

  // --- files and scenes --------------------------------------------------------------------
  // A scene file's objects (or a template file's tree, as a template) into the scene.
  LoadResult load_file(const std::filesystem::path& file);
  // The same from text; `shown_name` names it in errors.
  LoadResult load_text(std::string_view text, std::string shown_name);
  // The loader's first pass alone over a scene or template file: its errors (and those of every
  // template it names, read afresh from disk), and nothing made.
  [[nodiscard]] LoadResult check_file(const std::filesystem::path& file);
  // The scene "scenes/<name>" into the scene; it becomes the active scene.
  LoadResult load_scene(std::string_view name);
  // The name of the scene last loaded with load_scene, or empty.
  [[nodiscard]] const std::string& active_scene() const noexcept { return active_scene_; }

  // Reloads the active scene behind a fade: the scene's Fader (when it has one) fades to
  // `color` at `speed` [alpha per second], then, after that frame, the scene is unloaded
  // (objects marked survives_loads stay) and loaded again, and the fade clears. False, and
  // nothing happens, while a reload is under way or when no scene was loaded by name.
  bool reload_scene(Color color = {0, 0, 0, 1}, float speed = 1);
  // The unload and load of a reload, now. Call it only from outside every hook (after the
  // frame). The new file is read and checked first: when it has errors the scene is kept as it
  // was and the errors are returned (and logged).
  LoadResult reload_now();
  [[nodiscard]] bool reloading() const noexcept { return reloading_; }

  LoadLimits limits;

 private:
  friend class SceneLoadSession;
  LoadResult load_source(std::string_view text, std::string shown_name, bool fresh,
                         bool unload_first);
  [[nodiscard]] std::string shown_path(const std::filesystem::path& path) const;
  // Reads a file within the size limit; on failure an error naming it is returned instead.
  bool read_file(const std::filesystem::path& path, std::string& out, std::string& error) const;
  // The same, the error going into `out` as a line naming the file.
  bool read_source(const std::filesystem::path& file, std::string& text, LoadResult& out) const;

  Scene* scene_;
  const TypeRegistry* registry_;
  std::filesystem::path assets_;
  std::unordered_map<std::string, Ref<Object>> templates_;  // loaded this scene, by name
  std::string active_scene_;
  bool reloading_ = false;
};

}  // namespace platform
