#include "platform/app/paths.hpp"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveName = "progress.db";
// SQLite's companions of a save: the log and its index belong with the file they were made for.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

bool present(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Moves the save and its companions; on a failure what is moved goes back. Empty or the reason.
std::string move_save(const fs::path& from, const fs::path& to) {
  std::vector<std::pair<fs::path, fs::path>> moved;
  for (const char* suffix : {"", kCompanions[0], kCompanions[1]}) {
    const fs::path a = from.string() + suffix, b = to.string() + suffix;
    if (!present(a)) continue;
    std::error_code ec;
    fs::rename(a, b, ec);
    if (ec) {
      for (const auto& [x, y] : moved) fs::rename(y, x, ec);
      return ec.message();
    }
    moved.emplace_back(a, b);
  }
  return {};
}

}  // namespace

fs::path user_data_folder(const char* xdg_data_home, const char* home) {
  if (xdg_data_home && xdg_data_home[0] == '/') return xdg_data_home;
  if (home && home[0] == '/') return fs::path(home) / ".local" / "share";
  return {};
}

SavePlace prepare_save_place(const fs::path& folder, const std::vector<fs::path>& old_folders) {
  SavePlace place;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    place.error = "cannot make the save folder " + folder.string() + ": " +
                  (ec ? ec.message() : std::string("not a folder"));
    return place;
  }
  // The folder holds the player's progress only: the base-directory rules ask for 0700.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  const fs::path save = folder / kSaveName;
  place.path = save.string();
  if (present(save)) return place;
  for (const fs::path& old : old_folders) {
    const fs::path old_save = old / kSaveName;
    if (old == folder || !present(old_save)) continue;
    if (const std::string why = move_save(old_save, save); !why.empty()) {
      // Playing from a fresh save would hide the old progress: keep using it where it is.
      place.path = old_save.string();
      place.notice = "could not move the save " + old_save.string() + " to " + save.string() +
                     " (" + why + "); playing from where it is";
    } else {
      place.notice = "moved the save from " + old_save.string() + " to " + save.string();
      std::error_code ignored;
      fs::remove(old, ignored);  // the old folder, when nothing else is in it
      fs::remove(old.parent_path(), ignored);
    }
    return place;
  }
  return place;
}

SavePlace default_save_place() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const fs::path data = user_data_folder(xdg, std::getenv("HOME"));
  if (data.empty()) return {{}, {}, "no user data folder (HOME is not set); pass --save PATH"};
  // Earlier versions kept the save under the publisher's name, and took XDG_DATA_HOME as it
  // was, empty or relative.
  std::vector<fs::path> old_folders{data / "Quillfern" / "Burrow"};
  if (xdg && xdg[0] != '/') old_folders.push_back(std::string(xdg) + "/Quillfern/Burrow");
  return prepare_save_place(data / "burrow", old_folders);
}

}  // namespace platform
