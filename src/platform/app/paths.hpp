#pragma once
// Where progress is kept by default, by the freedesktop base-directory rules.

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The user data folder: XDG_DATA_HOME when it is an absolute path, else HOME/.local/share (the
// rules say a relative or empty value is to be ignored). Empty when neither gives one. The
// arguments are the variables' values, null when unset.
[[nodiscard]] std::filesystem::path user_data_folder(const char* xdg_data_home, const char* home);

struct SavePlace {
  std::string path;    // the save file; empty on an error
  std::string notice;  // set when a save was moved here from an old place: show it
  std::string error;   // one line, when there is no place for the save
};

// progress.db in `folder` (made if missing). When there is no save there yet and one of
// `old_folders` holds one, it is moved here first, with its log files.
[[nodiscard]] SavePlace prepare_save_place(const std::filesystem::path& folder,
                                           const std::vector<std::filesystem::path>& old_folders);

// The default save: <user data folder>/burrow/progress.db, moved there once from the folder
// earlier versions used (<user data folder>/Quillfern/Burrow/).
[[nodiscard]] SavePlace default_save_place();

}  // namespace platform
