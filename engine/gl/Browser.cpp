/*
 * Turns SDL's zero-on-success result into a bool and copies its error text on failure.
 */
#include "engine/gl/Browser.h"

#include <SDL2/SDL.h>

namespace Engine::Gl {

bool OpenInBrowser(const std::string& address, std::string* error) {
  if (SDL_OpenURL(address.c_str()) == 0) return true;
  if (error) *error = SDL_GetError();
  return false;
}

}  // namespace Engine::Gl
