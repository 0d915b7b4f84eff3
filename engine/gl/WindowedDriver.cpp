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

int64_t WindowedDriver::Run(Scene& scene, const FrameHooks& hooks) {
  renderer_.SetCountFragments(options_.frameStats != nullptr);
  last_ = Seconds();
  return RunFrames(scene, hooks, options_.maxFrames, *this);
}

FramePacer::Next WindowedDriver::Begin(Scene& scene, double& dt) {
  if (!PollEvents(scene)) return Next::Stop;
  if (paused()) {
    // Nothing runs while paused; the time spent is not handed to the game afterwards. A pause
    // the game has just put up is drawn once, so it shows while the window is in the background.
    if (drawPause_ && !minimised_) {
      const glm::ivec2 size = window_.drawableSize();
      renderer_.Render(scene, size);
      renderer_.Present(size);
      window_.Swap();
    }
    drawPause_ = false;
    SDL_WaitEventTimeout(nullptr, 100);
    last_ = Seconds();
    return Next::Wait;
  }
  frameStart_ = Seconds();
  dt = options_.fixedStep > 0.0 ? options_.fixedStep : frameStart_ - last_;
  last_ = frameStart_;
  frameSize_ = window_.drawableSize();
  scene.screenWidth = frameSize_.x;
  scene.screenHeight = frameSize_.y;
  keys_.Update(dt, glm::vec2(frameSize_), mouseHeld_ || fingerHeld_, scene.input());
  return Next::Run;
}

void WindowedDriver::End(Scene& scene) {
  const double start = frameStart_;
  const double drawn = Seconds();
  renderer_.Render(scene, frameSize_);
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
  times_.totalFrame += drawn - start;
  times_.totalRender += rendered - drawn;
  times_.worstRender = std::max(times_.worstRender, rendered - drawn);
  // Vsync may run faster than 60 Hz (or not at all, off screen): wait out the rest.
  if (options_.unthrottled) return;
  const double left = kMinFrameTime - (Seconds() - start);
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
