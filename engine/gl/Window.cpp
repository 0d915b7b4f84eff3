#include "engine/gl/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <algorithm>

#include "engine/gl/WindowIcon.h"

namespace Engine::Gl {
namespace {

// Gives the window the game's icon, which desktops show in the title bar and the task switcher.
void SetIcon(SDL_Window* window) {
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load_from_memory(
      kWindowIconPng, static_cast<int>(kWindowIconPngSize), &w, &h, &channels, 4);
  if (!pixels) return;
  if (SDL_Surface* icon =
          SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  stbi_image_free(pixels);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // With no display SDL may fall back to a driver that shows nothing; a run without a frame
  // limit would then play unseen forever. Off-screen rendering is for when it is asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool invisible =
      driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if (invisible && (!asked || !*asked) && o.maxFrames < 0) {
    error = std::string("no display to open a window on (only the \"") + driver +
            "\" video driver is available): run with --headless, or set SDL_VIDEODRIVER=offscreen "
            "and give --frames to render off screen";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->fullscreen_ = o.fullscreen;
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(o.width, 1), std::max(o.height, 1), flags);
  if (!w->window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SetIcon(w->window_);
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version());
    return nullptr;
  }
  // Vsync where the driver has it (frames are capped at 60 anyway); none for measuring runs.
  SDL_GL_SetSwapInterval(o.unthrottled ? 0 : 1);
  return w;
}

Window::~Window() {
  // The context goes before the window it was made for. It is null when Open failed to create it.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::pointSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void Window::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  // The desktop variant keeps the display's own video mode; 0 goes back to a normal window.
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace Engine::Gl
