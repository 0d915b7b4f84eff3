#include "engine/gl/WindowedDriver.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/gl/FrameStats.h"
#include "engine/scene/Scene.h"

namespace Engine::Gl {
namespace {

double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

double WindowedDriver::Now() const { return options_.clock ? options_.clock() : Seconds(); }

int64_t WindowedDriver::Run(Scene& scene, const FrameHooks& hooks) {
  renderer_.SetCountFragments(options_.frameStats != nullptr);
  if (options_.drawRate <= 0 && !options_.unthrottled) {
    // Without a cap of its own the window draws at the display's rate: vsync paces it where it
    // works, and the cap keeps a display without it (a virtual one) from drawing flat out.
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.handle());
    options_.drawRate =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : 60;
  }
  FrameLoop loop(scene, hooks, options_.maxFrames);
  // The size the window was asked for is the one the run already knows; any other is told.
  toldSize_ = {options_.width, options_.height};
  TakeSize(scene);
  StepClock clock(scene.time().frameStep(), scene.time().mostFramesPerDraw);
  double last = Now();
  while (!loop.over()) {
    if (!PollEvents(scene)) break;
    if (paused()) {
      // Nothing runs while paused, and the time spent away is not owed afterwards.
      Wait(scene);
      clock.Drop();
      last = Now();
      if (loop.AskQuit()) break;
      continue;
    }
    if (!RunAndDraw(scene, loop, clock, last)) break;
  }
  return loop.frames();
}

void WindowedDriver::Wait(Scene& scene) {
  // A pause the game has just put up is drawn once, so it shows while the window is in the
  // background.
  if (drawPause_ && !minimised_) {
    const glm::ivec2 size = window_.drawableSize();
    renderer_.Render(scene, size);
    renderer_.Present(size);
    window_.Swap();
  }
  drawPause_ = false;
  SDL_WaitEventTimeout(nullptr, 100);
}

void WindowedDriver::TakeSize(Scene& scene) {
  frameSize_ = window_.drawableSize();
  fit_ = ScreenFit::Of(frameSize_, scene);
  if (frameSize_ == toldSize_) return;
  toldSize_ = frameSize_;
  if (options_.onResize) options_.onResize(frameSize_.x, frameSize_.y);
}

bool WindowedDriver::RunAndDraw(Scene& scene, FrameLoop& loop, StepClock& clock, double& last) {
  // The pacing reads the (possibly pretend) clock once a drawn frame; the statistics the real one.
  const double now = Now();
  const double start = Seconds();
  const int owed = options_.frameEveryDraw ? 1 : clock.Advance(now - last);
  last = now;
  TakeSize(scene);
  const double step = scene.time().frameStep();
  for (int i = 0; i < owed; ++i) {
    keys_.Update(step, fit_.screen, mouseHeld_ || fingers_.held(), scene.input());
    // The drawn frame blends the last game frame with the one before it.
    if (i == owed - 1) blend_.Remember(scene);
    if (!loop.Step()) return false;
  }
  times_.totalFrame += Seconds() - start;
  // One game frame a drawn frame shows each as it is (a measured run, a screenshot's frame).
  const bool blended = !options_.frameEveryDraw && loop.frames() > 1;
  if (blended) blend_.Show(scene, clock.alpha());
  Draw(scene, start, blended ? &blend_ : nullptr);
  return true;
}

void WindowedDriver::Draw(Scene& scene, double start, const FrameBlend* blend) {
  const double drawn = Seconds();
  renderer_.Render(scene, frameSize_, blend);
  renderer_.Present(frameSize_);
  const double rendered = Seconds();
  window_.Swap();
  // A measured frame ends when the GPU is done with it: software GL and off-screen surfaces
  // may otherwise still be drawing it while the next one starts.
  if (options_.frameStats) {
    glFinish();
    options_.frameStats->Add(Seconds() - start);
    options_.frameStats->AddOverdraw(renderer_.lastOverdraw());
  }
  ++times_.frames;
  times_.totalRender += rendered - drawn;
  times_.worstRender = std::max(times_.worstRender, rendered - drawn);
  // Vsync may run faster than the cap (or not at all, off screen): wait out the rest.
  if (options_.unthrottled || options_.clock) return;
  const double left = 1.0 / options_.drawRate - (Seconds() - start);
  if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

int RunWindowed(Scene& scene, const WindowOptions& options, const FrameHooks& hooks) {
  std::string error;
  std::unique_ptr<Window> window = Window::Open(options, error);
  if (!window) {
    std::fprintf(stderr, "rollway: error: %s\n", error.c_str());
    return 1;
  }
  int status = 0;
  {
    FrameRenderer renderer;
    if (!renderer.Init(error)) {
      std::fprintf(stderr, "rollway: error: the renderer: %s\n", error.c_str());
      return 1;
    }
    // A screenshot is read after the last frame was shown: keep it off screen.
    renderer.SetKeepFrame(!options.screenshot.empty());
    WindowedDriver driver(*window, renderer, options);
    driver.Run(scene, hooks);
    const FrameTimes& t = driver.times();
    if (t.frames > 0)
      Log::Debug("frames " + std::to_string(t.frames) + ", scene " +
                 std::to_string(t.totalFrame / t.frames * 1000.0) + " ms, drawing " +
                 std::to_string(t.totalRender / t.frames * 1000.0) + " ms (worst " +
                 std::to_string(t.worstRender * 1000.0) + " ms) per frame");
    if (!options.screenshot.empty()) {
      glm::ivec2 size;
      const std::vector<uint8_t> px = renderer.ReadPixels(size);
      if (!WritePng(options.screenshot, size, px, error)) {
        std::fprintf(stderr, "rollway: error: %s\n", error.c_str());
        status = 2;
      }
    }
  }
  return status;
}

}  // namespace Engine::Gl
