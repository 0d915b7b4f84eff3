#pragma once
// The main loop. A driver feeds frames to the scene: the headless driver runs a fixed frame time
// as fast as the CPU allows (so runs are reproducible); the windowed driver lives in the backend.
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

class Driver {
 public:
  virtual ~Driver() = default;
  // Runs frames until the frame limit or until a hook asks to quit; returns the frames run.
  virtual int64_t Run(Scene& scene, const FrameHooks& hooks) = 0;
};

class HeadlessDriver : public Driver {
 public:
  // `maxFrames` < 0 runs until a hook quits.
  HeadlessDriver(int fps, int64_t maxFrames);
  int64_t Run(Scene& scene, const FrameHooks& hooks) override;
  double frameTime() const { return frameTime_; }

 private:
  double frameTime_;
  int64_t maxFrames_;
};

}  // namespace Engine
