#pragma once

#include <string>

namespace platform {

// Where progress is kept by default: the user data folder (created if missing), e.g.
// ~/.local/share/Quillfern/Burrow/progress.db on Linux. Empty when there is none.
[[nodiscard]] std::string default_save_path();

}  // namespace platform
