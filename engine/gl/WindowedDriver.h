#pragma once
// The desktop main loop: real frame time, vsync, at most 60 frames a second, the game paused (no
// frames run) while the window is minimised or out of focus; losing focus also tells the game
// (WindowOptions::onFocusLost) so it can show its pause. The mouse and touch become the engine's
// pointer (window pixels, origin bottom left); the keyboard plays too: left/right or A/D steer
// like a drag, up, W or space swipe upwards, Escape is back, P pauses, F11 toggles full screen;
// and so do gamepads (see Gamepads).
//
// RunWindowed opens the window, runs the scene with the hooks and, with options.screenshot,
// writes the last frame as PNG. It returns 0; 1 with a message on stderr when the window or the
// GL context failed; 2 when the screenshot could not be written.
#include <cstdint>
#include <string>

#include "engine/app/Runner.h"
#include "engine/gl/FrameRenderer.h"
#include "engine/gl/Gamepads.h"
#include "engine/gl/KeyPointer.h"
#include "engine/gl/Window.h"

struct SDL_WindowEvent;
struct SDL_KeyboardEvent;
struct SDL_TouchFingerEvent;

namespace Engine {
class Input;
}

namespace Engine::Gl {

struct FrameTimes {
  int64_t frames = 0;
  double totalRender = 0.0;  // seconds spent drawing (CPU side, up to the swap)
  double totalFrame = 0.0;   // seconds spent in scene frames
  double worstRender = 0.0;
};

class WindowedDriver : public Driver, private FramePacer {
 public:
  static constexpr double kMinFrameTime = 1.0 / 60.0;

  WindowedDriver(Window& window, FrameRenderer& renderer, const WindowOptions& options)
      : window_(window), renderer_(renderer), options_(options) {}

  int64_t Run(Scene& scene, const FrameHooks& hooks) override;
  const FrameTimes& times() const { return times_; }
  bool paused() const { return minimised_ || !focused_; }

 private:
  // The shared frame loop's two ends: events, pause and the frame time before; drawing,
  // presenting, frame statistics and the 60 Hz cap after.
  Next Begin(Scene& scene, double& dt) override;
  void End(Scene& scene) override;
  // Handles the pending window events; false when the window is to close.
  bool PollEvents(Scene& scene);
  void OnWindowEvent(const SDL_WindowEvent& e, Input& input);
  void OnMouse(const SDL_Event& e, Input& input);
  void OnFinger(const SDL_TouchFingerEvent& e, Input& input);
  bool OnKey(const SDL_KeyboardEvent& e);  // false when the run is to end
  void OnPad(const SDL_Event& e);
  glm::vec2 ToPixels(float x, float y) const;  // window points, y down -> pixels, y up

  Window& window_;
  FrameRenderer& renderer_;
  WindowOptions options_;
  KeyPointer keys_;
  Gamepads pads_;
  bool drawPause_ = false;  // focus was lost: draw the game's pause once
  bool minimised_ = false;
  bool focused_ = true;
  bool mouseHeld_ = false;
  bool fingerHeld_ = false;
  int64_t finger_ = 0;
  FrameTimes times_;
  double last_ = 0.0;        // when the previous frame began
  double frameStart_ = 0.0;  // when this frame began
  glm::ivec2 frameSize_{0};
};

int RunWindowed(Scene& scene, const WindowOptions& options, const FrameHooks& hooks);

}  // namespace Engine::Gl
