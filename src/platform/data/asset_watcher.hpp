#pragma once
// --watch, the designer's loop: the assets folder is looked over every `poll_frames` frames (each
// file's size and change time). When something changed, every changed scene or template file and
// the active scene are checked by the loader's first pass; only when all are clean is the active
// scene reloaded behind the fade (objects that survive loads, and the save, stay). A file with
// errors leaves the running level as it is: the located errors go to `report` (stderr by
// default) and onto an overlay canvas drawn above the game, until a later change loads cleanly.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/resources.hpp"
#include "platform/scene/scene.hpp"

namespace platform {

class AssetWatcher : public FrameSystem {
 public:
  using Report = std::function<void(const std::string& line)>;

  // `resources` must have loaded the scene to reload by name (load_scene).
  AssetWatcher(Scene& scene, Resources& resources, int poll_frames = 30, Report report = {});

  void end_of_frame() override;

  // The error lines on the overlay now; empty when the last check was clean.
  [[nodiscard]] const std::vector<std::string>& errors() const noexcept { return errors_; }
  // Reloads done since the start.
  [[nodiscard]] int reloads() const noexcept { return reloads_; }
  // The overlay's object, while there is one.
  [[nodiscard]] Object* overlay() const { return overlay_.get(); }

 private:
  using Snapshot = std::map<std::string, std::pair<std::filesystem::file_time_type, std::uintmax_t>>;
  [[nodiscard]] Snapshot look() const;
  void changed(const std::vector<std::filesystem::path>& files);
  void reload();
  void show(const std::vector<LoadError>& errors);
  void clear();

  Scene* scene_;
  Resources* resources_;
  int poll_frames_;
  Report report_;
  int frames_ = 0;
  int reloads_ = 0;
  bool reloading_ = false;
  Snapshot seen_;
  std::vector<std::string> errors_;
  Ref<Object> overlay_;
};

}  // namespace platform
