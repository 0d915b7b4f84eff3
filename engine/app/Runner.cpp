#include "engine/app/Runner.h"

#include "engine/core/Clock.h"
#include "engine/scene/Scene.h"

namespace Engine {

HeadlessDriver::HeadlessDriver(int fps, int64_t maxFrames)
    : frameTime_(1.0 / (fps > 0 ? fps : 60)), maxFrames_(maxFrames) {}

int64_t HeadlessDriver::Run(Scene& scene, const FrameHooks& hooks) {
  scene.Start();
  int64_t frame = 0;
  while (maxFrames_ < 0 || frame < maxFrames_) {
    if (hooks.quit && hooks.quit()) break;
    if (hooks.beforeFrame) hooks.beforeFrame(frame);
    scene.Frame(frameTime_);
    Clock::Advance(frameTime_);
    if (hooks.afterFrame) hooks.afterFrame(frame);
    ++frame;
  }
  return frame;
}

}  // namespace Engine
