#pragma once
// The desktop window and its OpenGL 3.3 core context (through SDL). Under SDL's offscreen video
// driver (SDL_VIDEODRIVER=offscreen) the same code renders without a display, on Mesa's EGL.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/ui/FocusMove.h"

struct SDL_Window;

namespace Engine::Gl {

class FrameStats;

struct WindowOptions {
  int width = 540;  // the window's size in screen points; portrait by default
  int height = 960;
  bool fullscreen = false;
  std::string title;       // the program names its window
  int64_t maxFrames = -1;  // < 0: until the window closes or a hook quits
  std::string screenshot;  // when set, the last frame is written there as PNG
  // What the player does reaches the game between two game frames, just before the next one
  // runs (the frame `frame` the driver is about to run), so a recording stamped with that frame
  // replays it exactly.
  // Escape: return true when the game handled it; otherwise (or when unset) the run ends.
  std::function<bool()> onBack;
  // The window lost (false) or regained (true) the focus. While it is away no frames run; on
  // losing it the game may put up its pause (drawn once before frames stop).
  std::function<void(bool focused)> onFocus;
  // P or a gamepad's Start: pause or go on.
  std::function<void()> onPauseKey;
  // Whether the keys and the pad now move a focus between buttons (the menus, a pause, a popup)
  // instead of steering (a race); unset: they steer.
  std::function<bool()> keysMoveFocus;
  // While they do: a move of the focus (arrows, W/A/S/D, Tab and Shift-Tab, the pad's d-pad and
  // left stick) and a press of the focused button (Enter, Space, the pad's A).
  std::function<void(FocusMove move)> onFocusMove;
  std::function<void()> onFocusPress;
  // The drawable size changed (F11, the window manager), in pixels. The game's screen stays what
  // it is: the picture is fitted to the new size.
  std::function<void(int width, int height)> onResize;
  // Measuring runs: no vsync and no cap on the drawn frames, so frames take as long as they
  // really take.
  bool unthrottled = false;
  // Each drawn frame runs exactly one game frame, whatever the real time: a measured run plays
  // every game frame it draws, and a counted screenshot shows the same frame every time.
  bool frameEveryDraw = false;
  // The most frames drawn per second (0: as many as vsync allows).
  int drawRate = 0;
  // The real time in seconds (default: the system's monotonic clock); tests pass a pretend one.
  std::function<double()> clock;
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
