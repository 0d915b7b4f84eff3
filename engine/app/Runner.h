#pragma once
// The main loop. The game runs in frames of one fixed length, the game's frame time
// (Time::frameStep(), 1/60 s), whatever draws it: FrameLoop runs one such frame with the program's
// hooks around it and advances the engine clock; the drivers decide when. The headless driver
// pretends to be a display of `fps` frames a second and runs the frames a StepClock says that
// display owes, as fast as the CPU allows; the windowed driver (engine/gl) does the same with the
// real time, and draws after each display frame. So a run is the same headless or in a window, at
// any display rate: frame N is the same game frame everywhere.
#include <cstdint>
#include <functional>

namespace Engine {

class Scene;

struct FrameHooks {
  // Before frame `frame` runs (0-based): feed inputs, deliver scripted messages.
  std::function<void(int64_t frame)> beforeFrame;
  // After the frame ran: write traces, check end conditions.
  std::function<void(int64_t frame)> afterFrame;
  // Asked before each frame; true ends the run.
  std::function<bool()> quit;
};

// Runs game frames one at a time: the part of the main loop every driver shares.
class FrameLoop {
 public:
  // Starts the scene. `maxFrames` < 0: no limit.
  FrameLoop(Scene& scene, const FrameHooks& hooks, int64_t maxFrames);
  // Runs the next frame (the quit hook is asked first); false once the run is over, and then
  // nothing ran.
  bool Step();
  // The frame limit was reached or the quit hook asked to stop.
  bool over() const;
  // Asks the quit hook between frames (a paused window keeps asking); true when the run is over.
  bool AskQuit();
  // Frames run so far; also the number of the next frame.
  int64_t frames() const { return frame_; }
  Scene& scene() { return scene_; }

 private:
  Scene& scene_;
  const FrameHooks& hooks_;
  int64_t maxFrames_;
  int64_t frame_ = 0;
  bool quit_ = false;
};

class Driver {
 public:
  virtual ~Driver() = default;
  // Runs frames until the frame limit or until a hook asks to quit; returns the frames run.
  virtual int64_t Run(Scene& scene, const FrameHooks& hooks) = 0;
};

// Nothing is drawn headless, so the scene's renderers get no visibility (see RenderSystem).
class HeadlessDriver : public Driver {
 public:
  // `fps`: the rate of the display it pretends to be (<= 0: the game's own rate); the game's
  // frames are the same at every rate. `maxFrames` game frames (< 0: until a hook quits).
  HeadlessDriver(int fps, int64_t maxFrames);
  int64_t Run(Scene& scene, const FrameHooks& hooks) override;

 private:
  int fps_;
  int64_t maxFrames_;
};

}  // namespace Engine
