#include "engine/gl/MessageBox.h"

#include <SDL2/SDL.h>

namespace Engine::Gl {

bool ShowErrorBox(const std::string& title, const std::string& message) {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver != nullptr &&
      (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0))
    return false;
  // The box does not wrap: each clause of the message gets a line of its own.
  std::string lines = message;
  for (size_t at = lines.find("; "); at != std::string::npos; at = lines.find("; ", at + 1))
    lines.replace(at, 2, ";\n");
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), lines.c_str(), nullptr) == 0;
}

}  // namespace Engine::Gl
