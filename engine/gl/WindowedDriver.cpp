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

glm::vec2 WindowedDriver::ToPixels(float x, float y) const {
  const glm::vec2 points = glm::max(glm::vec2(window_.pointSize()), glm::vec2(1.0f));
  const glm::vec2 pixels = glm::vec2(window_.drawableSize());
  return {x * pixels.x / points.x, (points.y - y) * pixels.y / points.y};
}

bool WindowedDriver::PollEvents(Scene& scene) {
  using Type = PointerEvent::Type;
  Input& input = scene.input();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimised_ = true;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
          minimised_ = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
        if (paused()) {
          // Let go of everything held, so nothing stays pressed across the pause.
          if (mouseHeld_ || fingerHeld_ || keys_.active())
            input.Push({Type::Release, input.pointerPosition});
          mouseHeld_ = fingerHeld_ = false;
          keys_.Reset();
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (fingerHeld_) break;
        mouseHeld_ = true;
        input.Push({Type::Press, ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
        input.Push({Type::Drag, ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (!mouseHeld_) break;
        mouseHeld_ = false;
        input.Push({Type::Release, ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // One finger steers; the others are ignored until it lifts.
        const glm::vec2 points = glm::vec2(window_.pointSize());
        const glm::vec2 p = ToPixels(e.tfinger.x * points.x, e.tfinger.y * points.y);
        if (e.type == SDL_FINGERDOWN && !fingerHeld_ && !mouseHeld_) {
          fingerHeld_ = true;
          finger_ = e.tfinger.fingerId;
          input.Push({Type::Press, p});
        } else if (fingerHeld_ && e.tfinger.fingerId == finger_) {
          if (e.type == SDL_FINGERMOTION) input.Push({Type::Drag, p});
          if (e.type == SDL_FINGERUP) {
            fingerHeld_ = false;
            input.Push({Type::Release, p});
          }
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        switch (e.key.keysym.sym) {
          case SDLK_LEFT: case SDLK_a: keys_.SetLeft(down); break;
          case SDLK_RIGHT: case SDLK_d: keys_.SetRight(down); break;
          case SDLK_UP: case SDLK_w: case SDLK_SPACE:
            if (down && !e.key.repeat) keys_.Swipe();
            break;
          case SDLK_ESCAPE:
            if (down && !e.key.repeat && !(options_.onBack && options_.onBack())) return false;
            break;
          case SDLK_F11:
            if (down && !e.key.repeat) window_.ToggleFullscreen();
            break;
          default: break;
        }
        break;
      }
      default: break;
    }
  }
  return true;
}

int64_t WindowedDriver::Run(Scene& scene, const FrameHooks& hooks) {
  renderer_.SetCountFragments(options_.frameStats != nullptr);
  last_ = Seconds();
  return RunFrames(scene, hooks, options_.maxFrames, *this);
}

FramePacer::Next WindowedDriver::Begin(Scene& scene, double& dt) {
  if (!PollEvents(scene)) return Next::Stop;
  if (paused()) {
    // Nothing runs while paused; the time spent is not handed to the game afterwards.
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
