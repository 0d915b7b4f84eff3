/*
 * Steps a scene until the frame limit, the quit hook or the pacer ends the run. The headless
 * driver is its own pacer: Run passes itself to RunFrames, which calls back into Begin for the
 * constant frame time.
 */
#include "engine/app/Runner.h"

#include "engine/core/Clock.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"

namespace Engine {

int64_t RunFrames(Scene& scene, const FrameHooks& hooks, int64_t maxFrames, FramePacer& pacer) {
  scene.Start();
  int64_t frame = 0;
  while (maxFrames < 0 || frame < maxFrames) {
    if (hooks.quit && hooks.quit()) break;
    double dt = 0.0;
    const FramePacer::Next next = pacer.Begin(scene, dt);
    if (next == FramePacer::Next::Stop) break;
    // A waiting turn is not counted, so the frame numbers the hooks see have no gaps.
    if (next == FramePacer::Next::Wait) continue;
    if (hooks.beforeFrame) hooks.beforeFrame(frame);
    scene.Frame(dt);
    Clock::Advance(dt);
    if (hooks.afterFrame) hooks.afterFrame(frame);
    pacer.End(scene);
    ++frame;
  }
  return frame;
}

HeadlessDriver::HeadlessDriver(int fps, int64_t maxFrames)
    : frameTime_(1.0 / (fps > 0 ? fps : 60)), maxFrames_(maxFrames) {}

int64_t HeadlessDriver::Run(Scene& scene, const FrameHooks& hooks) {
  if (RenderSystem* render = RenderSystem::Of(scene)) render->SetVisibilityWanted(false);
  return RunFrames(scene, hooks, maxFrames_, *this);
}

FramePacer::Next HeadlessDriver::Begin(Scene&, double& dt) {
  dt = frameTime_;
  return Next::Run;
}

}  // namespace Engine
