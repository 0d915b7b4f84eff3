#pragma once
// The desktop main loop. The game runs in fixed frames (Time::frameStep()), paced by the real
// time through a StepClock: before each drawn frame the driver reads the window's events, runs the
// game frames the time since the last draw owes (none on a display faster than the game, a bounded
// number after a hitch), then draws, blending the last two game frames by how far the real time
// is past the last one (FrameBlend), and presents with vsync (capped at WindowOptions::drawRate
// when set). The game is paused (no frames run, and the time spent away is not owed afterwards)
// while the window is minimised or out of focus; losing focus also tells the game
// (WindowOptions::onFocus) so it can show its pause. The game's screen is drawn scaled to fit the
// window (ScreenFit: the bars where the window has another shape show more world), and the mouse
// and touch become the engine's pointer in the game's units (origin bottom left), so the window's
// size never changes the game; the keyboard plays too (see KeyRoutes): in a race left/right or A/D
// steer like a drag, up, W or space swipe upwards; where the game shows buttons the arrows, W/A/S/D
// and Tab move a focus between them and Enter or Space presses it; Escape is back, P pauses, F11
// toggles full screen; and so do gamepads (see Gamepads). Everything read from the window reaches
// the game between two game frames, before the next one.
//
// RunWindowed opens the window, runs the scene with the hooks and, with options.screenshot,
// writes the last frame as PNG. It returns 0; 1 with a message on stderr when the window or the
// GL context failed; 2 when the screenshot could not be written.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/FrameBlend.h"
#include "engine/app/Runner.h"
#include "engine/app/ScreenFit.h"
#include "engine/app/StepClock.h"
#include "engine/gl/FingerPointer.h"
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
  int64_t frames = 0;        // frames drawn
  double totalRender = 0.0;  // seconds spent drawing (CPU side, up to the swap)
  double totalFrame = 0.0;   // seconds spent in game frames
  double worstRender = 0.0;
};

class WindowedDriver : public Driver {
 public:
  WindowedDriver(Window& window, FrameRenderer& renderer, const WindowOptions& options)
      : window_(window), renderer_(renderer), options_(options) {}

  int64_t Run(Scene& scene, const FrameHooks& hooks) override;
  const FrameTimes& times() const { return times_; }
  bool paused() const { return minimised_ || !focused_; }

 private:
  double Now() const;
  // Handles the pending window events; false when the window is to close.
  bool PollEvents(Scene& scene);
  // A paused window: draws the game's pause once, waits for events.
  void Wait(Scene& scene);
  // Runs the game frames owed, then draws and presents the result; false when the run ends.
  bool RunAndDraw(Scene& scene, FrameLoop& loop, StepClock& clock, double& last);
  void Draw(Scene& scene, double start, const FrameBlend* blend);
  // Fits the game's screen into the drawable size, telling a new size (WindowOptions::onResize).
  void TakeSize(Scene& scene);
  void OnWindowEvent(const SDL_WindowEvent& e, Input& input);
  void OnMouse(const SDL_Event& e, Input& input);
  void OnFinger(const SDL_TouchFingerEvent& e, Input& input);
  bool OnKey(const SDL_KeyboardEvent& e);  // false when the run is to end
  void OnPad(const SDL_Event& e);
  glm::vec2 ToScreen(float x, float y) const;  // window points, y down -> the game's units

  Window& window_;
  FrameRenderer& renderer_;
  WindowOptions options_;
  KeyPointer keys_;
  Gamepads pads_;
  bool drawPause_ = false;  // focus was lost: draw the game's pause once
  bool minimised_ = false;
  bool focused_ = true;
  bool mouseHeld_ = false;
  FingerPointer fingers_;
  FrameTimes times_;
  glm::ivec2 frameSize_{0};
  glm::ivec2 toldSize_{0};  // the drawable size the game was last told of
  ScreenFit fit_;           // where the game's screen lies in it
  FrameBlend blend_;        // a display faster than the game draws between its frames
};

int RunWindowed(Scene& scene, const WindowOptions& options, const FrameHooks& hooks);

}  // namespace Engine::Gl
