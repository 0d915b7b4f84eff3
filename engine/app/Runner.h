#pragma once
// The main loop. One frame loop serves every driver: it asks the quit hook, lets the driver pace
// the frame (the headless driver hands out a fixed frame time as fast as the CPU allows, so runs
// are reproducible; the windowed driver in the backend reads the window's events and the real
// time), runs the hooks around the scene's frame, advances the engine clock, and lets the driver
// finish the frame (draw, present, wait).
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

// What a driver decides around each frame of the shared loop.
class FramePacer {
 public:
  enum class Next { Run, Wait, Stop };
  virtual ~FramePacer() = default;
  // Before a frame: Run it with `dt` seconds of real time, Wait (no frame now; asked again), or
  // Stop the run.
  virtual Next Begin(Scene& scene, double& dt) = 0;
  // After the frame and its hooks ran.
  virtual void End(Scene& /*scene*/) {}
};

// Starts the scene and runs frames until `maxFrames` (< 0: no limit), the quit hook or the pacer
// ends the run; returns the frames run.
int64_t RunFrames(Scene& scene, const FrameHooks& hooks, int64_t maxFrames, FramePacer& pacer);

class Driver {
 public:
  virtual ~Driver() = default;
  // Runs frames until the frame limit or until a hook asks to quit; returns the frames run.
  virtual int64_t Run(Scene& scene, const FrameHooks& hooks) = 0;
};

// Nothing is drawn headless, so the scene's renderers get no visibility (see RenderSystem).
class HeadlessDriver : public Driver, private FramePacer {
 public:
  // `maxFrames` < 0 runs until a hook quits.
  HeadlessDriver(int fps, int64_t maxFrames);
  int64_t Run(Scene& scene, const FrameHooks& hooks) override;
  double frameTime() const { return frameTime_; }

 private:
  Next Begin(Scene& scene, double& dt) override;

  double frameTime_;
  int64_t maxFrames_;
};

}  // namespace Engine
