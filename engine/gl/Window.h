#pragma once
// The desktop window and its OpenGL 3.3 core context (through SDL). Under SDL's offscreen video
// driver (SDL_VIDEODRIVER=offscreen) the same code renders without a display, on Mesa's EGL.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace Engine::Gl {

class FrameStats;

struct WindowOptions {
  int width = 540;  // the window's size in screen points; portrait by default
  int height = 960;
  bool fullscreen = false;
  std::string title = "Rollway";
  int64_t maxFrames = -1;  // < 0: until the window closes or a hook quits
  std::string screenshot;  // when set, the last frame is written there as PNG
  // Escape: return true when the game handled it; otherwise (or when unset) the run ends.
  std::function<bool()> onBack;
  // The window lost focus: the game may put up its pause (it is drawn once before frames stop).
  std::function<void()> onFocusLost;
  // P or a gamepad's Start: pause or go on.
  std::function<void()> onPauseKey;
  // Measuring runs: no vsync and no 60 Hz cap, so frames take as long as they really take.
  bool unthrottled = false;
  // > 0: each frame advances the game by this many seconds instead of the real time passed, so a
  // measured run plays the same race however fast the machine draws.
  double fixedStep = 0.0;
  // When set, every frame's duration (game, drawing, up to the finished swap) is added there.
  FrameStats* frameStats = nullptr;
};

class Window {
 public:
  // Opens the window and makes its context current; null with a message on failure.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Pixels of the GL frame buffer (larger than the point size on high-density screens).
  glm::ivec2 drawableSize() const;
  // The window's size in screen points (what mouse coordinates use).
  glm::ivec2 pointSize() const;
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  void Swap();
  SDL_Window* handle() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
};

}  // namespace Engine::Gl
