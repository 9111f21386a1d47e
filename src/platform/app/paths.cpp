#include "platform/app/paths.hpp"

#include <SDL.h>

namespace platform {

std::string default_save_path() {
  char* folder = SDL_GetPrefPath("Quillfern", "Burrow");
  if (!folder) return {};
  std::string path = std::string(folder) + "progress.db";
  SDL_free(folder);
  return path;
}

}  // namespace platform
