#pragma once
// What the scene loader tells a level designer: one line per mistake, naming the file, the object,
// the field and what was expected.
//
//   assets/scenes/Game.json: Level/Soil/Cell 3: GameManager.isDebugEnable: expected a bool, got "yes"

#include <string>
#include <vector>

namespace platform {

class Object;

struct LoadError {
  std::string file;     // as the designer knows it, e.g. "assets/scenes/Game.json"
  std::string path;     // object names from the file's root object down; empty: the file itself
  std::string field;    // "GameManager.isDebugEnable", "UiManager.StartScreen.About", "tag"
  std::string message;  // what was expected, and what was found

  // "file: path: field: message", leaving out the empty parts.
  [[nodiscard]] std::string text() const;
  friend bool operator==(const LoadError&, const LoadError&) = default;
};

struct LoadResult {
  std::vector<LoadError> errors;  // every mistake found; empty when the load worked
  std::vector<LoadError> warnings;  // what loaded but looks like a mistake; also logged
  // The root objects made: a scene file's roots in file order, or a template file's one root
  // (a template). Empty when the load failed: a failed load makes nothing.
  std::vector<Object*> roots;

  [[nodiscard]] bool ok() const noexcept { return errors.empty(); }
  // Every error's text, one per line.
  [[nodiscard]] std::string error_text() const;
};

}  // namespace platform
