/*
 * Runs the game in fixed steps and paces them for a headless run. HeadlessDriver::Run feeds a
 * StepClock one pretend display interval at a time and calls FrameLoop::Step for each frame owed,
 * until the loop is over.
 */
#include "engine/app/Runner.h"

#include "engine/app/StepClock.h"
#include "engine/core/Clock.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"

namespace Engine {

FrameLoop::FrameLoop(Scene& scene, const FrameHooks& hooks, int64_t maxFrames)
    : scene_(scene), hooks_(hooks), maxFrames_(maxFrames) {
  scene_.Start();
}

bool FrameLoop::over() const { return quit_ || (maxFrames_ >= 0 && frame_ >= maxFrames_); }

bool FrameLoop::AskQuit() {
  // A yes from the hook is kept in quit_, so the hook is not asked again.
  if (!quit_ && hooks_.quit && hooks_.quit()) quit_ = true;
  return over();
}

bool FrameLoop::Step() {
  if (over() || AskQuit()) return false;
  const double dt = scene_.time().frameStep();
  if (hooks_.beforeFrame) hooks_.beforeFrame(frame_);
  scene_.Frame(dt);
  // The clock moves after the scene's frame, so afterFrame already sees the new time while frame_
  // still holds this frame's number.
  Clock::Advance(dt);
  if (hooks_.afterFrame) hooks_.afterFrame(frame_);
  ++frame_;
  return true;
}

HeadlessDriver::HeadlessDriver(int fps, int64_t maxFrames) : fps_(fps), maxFrames_(maxFrames) {}

int64_t HeadlessDriver::Run(Scene& scene, const FrameHooks& hooks) {
  if (RenderSystem* render = RenderSystem::Of(scene)) render->SetVisibilityWanted(false);
  FrameLoop loop(scene, hooks, maxFrames_);
  const Time& time = scene.time();
  const int fps = fps_ > 0 ? fps_ : time.targetFrameRate;
  // The frames come as a display at that rate would owe them.
  StepClock clock(time.frameStep(), time.mostFramesPerDraw);
  const double display = 1.0 / fps;
  while (!loop.over()) {
    // With a step of 1/60 s, a 120 fps display owes 0 and 1 frames in turn.
    for (int owed = clock.Advance(display); owed > 0; --owed)
      if (!loop.Step()) break;
  }
  return loop.frames();
}

}  // namespace Engine
