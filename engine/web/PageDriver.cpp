#include "engine/web/PageDriver.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "engine/app/FrameBlend.h"
#include "engine/app/ScreenFit.h"
#include "engine/app/StepClock.h"
#include "engine/core/Log.h"
#include "engine/gl/FingerPointer.h"
#include "engine/gl/FrameRenderer.h"
#include "engine/gl/FrameStats.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/KeyPointer.h"
#include "engine/gl/KeyRoutes.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/web/PageBridge.h"

namespace Engine::Web {
namespace {

using Type = PointerEvent::Type;

constexpr const char* kCanvas = "#canvas";
// An unthrottled run fills each animation frame with game frames for this long.
constexpr double kUnthrottledBudget = 0.012;

class PageDriver {
 public:
  PageDriver(Scene& scene, const Gl::WindowOptions& options, const FrameHooks& hooks,
             std::function<void(int)> ended)
      : scene_(scene),
        options_(options),
        hooks_(hooks),
        loop_(scene, hooks_, options.maxFrames),
        ended_(std::move(ended)),
        clock_(scene.time().frameStep(), scene.time().mostFramesPerDraw) {}

  bool Open(std::string& error);
  void Listen();
  static void Frame(void* self) { static_cast<PageDriver*>(self)->OnAnimationFrame(); }
  // The run is over: the frames stop, `ended` and the page hear of it, the saves are kept.
  void End(int status);

 private:
  void OnAnimationFrame();
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);

  // Gives the canvas the pixels of its place on the page; the scene sees the new size.
  void FitCanvas();
  // Canvas coordinates in CSS pixels (y down) -> frame pixels (y up).
  glm::vec2 ToPixels(double x, double y) const;
  // Runs one game frame; false when the run is over.
  bool RunOne();
  void Draw(const FrameBlend* blend = nullptr);
  void Hide();
  void LetGo();
  void PersistSaves();

  Scene& scene_;
  Gl::WindowOptions options_;
  FrameHooks hooks_;  // the loop keeps a reference to them
  FrameLoop loop_;
  std::function<void(int)> ended_;
  StepClock clock_;
  FrameBlend blend_;
  double last_ = -1.0;  // when the previous animation frame began (< 0: none yet)
  std::unique_ptr<Gl::FrameRenderer> renderer_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  Gl::KeyPointer keys_;
  glm::ivec2 size_{0};
  glm::ivec2 toldSize_{0};  // the canvas size the game was last told of
  ScreenFit fit_;           // where the game's screen lies in the canvas
  glm::dvec2 cssSize_{1.0};
  bool hidden_ = false;
  bool mouseHeld_ = false;
  Gl::FingerPointer fingers_;
  bool ended_once_ = false;
  bool shown_ = false;
  int64_t commitsKept_ = 0;
};

bool PageDriver::Open(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  // The renderer copies off-screen frames into the page's buffer, which a multisampled buffer
  // does not take; the device pixel ratio keeps edges fine instead.
  attributes.antialias = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  context_ = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context_ <= 0) {
    error = "this browser gives the page no WebGL2 context";
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  // The size the run was started with is known; the page's canvas is told when it differs.
  toldSize_ = {options_.width, options_.height};
  FitCanvas();
  renderer_ = std::make_unique<Gl::FrameRenderer>();
  if (!renderer_->Init(error)) {
    error = "the renderer: " + error;
    return false;
  }
  renderer_->SetCountFragments(false);
  commitsKept_ = Prefs::Instance().Commits();
  return true;
}

void PageDriver::Listen() {
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &PageDriver::OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &PageDriver::OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &PageDriver::OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &PageDriver::OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &PageDriver::OnMouse);
  // Moves and the release are followed outside the canvas too, so a drag that leaves it ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    &PageDriver::OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                  &PageDriver::OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                  &PageDriver::OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &PageDriver::OnKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, &PageDriver::OnVisibility);
}

void PageDriver::FitCanvas() {
  double w = 0.0, h = 0.0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  cssSize_ = glm::max(glm::dvec2(w, h), glm::dvec2(1.0));
  const double ratio = emscripten_get_device_pixel_ratio();
  const glm::ivec2 size(static_cast<int>(std::lround(cssSize_.x * ratio)),
                        static_cast<int>(std::lround(cssSize_.y * ratio)));
  if (size != size_) {
    size_ = glm::max(size, glm::ivec2(1));
    emscripten_set_canvas_element_size(kCanvas, size_.x, size_.y);
  }
  // The game's screen stays what it is; the picture is fitted to the canvas (more world around it).
  fit_ = ScreenFit::Of(size_, scene_);
  if (size_ == toldSize_) return;
  toldSize_ = size_;
  if (options_.onResize) options_.onResize(size_.x, size_.y);
}

glm::vec2 PageDriver::ToPixels(double x, double y) const {
  // The page's pixels, then the game's units.
  return fit_.ToScreen({static_cast<float>(x * size_.x / cssSize_.x),
                        static_cast<float>((cssSize_.y - y) * size_.y / cssSize_.y)});
}

void PageDriver::OnAnimationFrame() {
  if (loop_.over() || loop_.AskQuit()) {
    End(0);
    return;
  }
  if (hidden_) return;
  const double start = emscripten_get_now() / 1000.0;
  FitCanvas();
  int ran = 0;
  if (options_.frameEveryDraw) {
    // One game frame per animation frame, or as many as fit when unthrottled.
    do {
      if (!RunOne()) break;
      ++ran;
    } while (options_.unthrottled && emscripten_get_now() / 1000.0 - start < kUnthrottledBudget);
  } else {
    // The frames the real time owes (none on a screen faster than the game).
    // The drawn frame blends the last game frame with the one before it, so a screen faster
    // than the game shows motion between them instead of the same frame twice.
    const int owed = clock_.Advance(last_ < 0.0 ? clock_.step() : start - last_);
    while (ran < owed) {
      if (ran == owed - 1) blend_.Remember(scene_);
      if (!RunOne()) break;
      ++ran;
    }
  }
  last_ = start;
  const bool blended = !options_.frameEveryDraw && loop_.frames() > 1;
  if (ran == 0 && shown_ && !blended) return;  // nothing new to show
  if (blended) blend_.Show(scene_, clock_.alpha());
  Draw(blended ? &blend_ : nullptr);
  if (options_.frameStats) {
    glFinish();
    options_.frameStats->Add(emscripten_get_now() / 1000.0 - start);
  }
  if (Prefs::Instance().Commits() != commitsKept_) PersistSaves();
}

bool PageDriver::RunOne() {
  keys_.Update(clock_.step(), fit_.screen, mouseHeld_ || fingers_.held(), scene_.input());
  return loop_.Step();
}

void PageDriver::Draw(const FrameBlend* blend) {
  renderer_->Render(scene_, size_, blend);
  renderer_->Present(size_);
  if (!shown_) {
    shown_ = true;
    FirstFrameShown();
  }
}

void PageDriver::PersistSaves() {
  commitsKept_ = Prefs::Instance().Commits();
  KeepFiles();
}

void PageDriver::LetGo() {
  Input& input = scene_.input();
  if (mouseHeld_ || fingers_.held() || keys_.active())
    input.Push({Type::Release, input.pointerPosition});
  mouseHeld_ = false;
  fingers_.Reset();
  keys_.Reset();
}

void PageDriver::Hide() {
  if (hidden_) return;
  hidden_ = true;
  LetGo();
  if (options_.onFocus && !loop_.over()) {
    // The pause the game puts up is drawn at once (no frame runs), so it is what the player
    // comes back to.
    options_.onFocus(false);
    Draw();
  }
  PersistSaves();
}

void PageDriver::End(int status) {
  emscripten_cancel_main_loop();
  if (ended_once_) return;
  ended_once_ = true;
  if (ended_) ended_(status);
  PersistSaves();
  RunEnded(status);
}

EM_BOOL PageDriver::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto& d = *static_cast<PageDriver*>(self);
  Input& input = d.scene_.input();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const glm::vec2 p = d.ToPixels(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (!d.mouseHeld_) d.fingers_.Down(t.identifier, p, input);
    } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      d.fingers_.Move(t.identifier, p, input);
    } else {  // lifted or cancelled
      d.fingers_.Up(t.identifier, p, input);
    }
  }
  UnlockSound();
  return EM_TRUE;  // no scrolling, zooming, long-press menu or emulated mouse events
}

EM_BOOL PageDriver::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto& d = *static_cast<PageDriver*>(self);
  Input& input = d.scene_.input();
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    if (!d.mouseHeld_) return EM_FALSE;
    input.Push(
        {Type::Drag, d.ToPixels(static_cast<double>(e->targetX), static_cast<double>(e->targetY))});
    return EM_TRUE;
  }
  if (e->button != 0) return EM_FALSE;
  const glm::vec2 p = d.ToPixels(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    if (d.fingers_.held()) return EM_TRUE;
    d.mouseHeld_ = true;
    input.Push({Type::Press, p});
    UnlockSound();
    return EM_TRUE;
  }
  if (!d.mouseHeld_) return EM_FALSE;
  d.mouseHeld_ = false;
  input.Push({Type::Release, p});
  return EM_TRUE;
}

EM_BOOL PageDriver::OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  auto& d = *static_cast<PageDriver*>(self);
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  const auto is = [e](const char* code) { return std::strcmp(e->code, code) == 0; };
  Gl::GameKey key;
  if (is("ArrowLeft") || is("KeyA")) {
    key = Gl::GameKey::Left;
  } else if (is("ArrowRight") || is("KeyD")) {
    key = Gl::GameKey::Right;
  } else if (is("ArrowUp") || is("KeyW")) {
    key = Gl::GameKey::Up;
  } else if (is("ArrowDown") || is("KeyS")) {
    key = Gl::GameKey::Down;
  } else if (is("Tab")) {
    key = Gl::GameKey::Tab;
  } else if (is("Enter") || is("NumpadEnter")) {
    key = Gl::GameKey::Enter;
  } else if (is("Space")) {
    key = Gl::GameKey::Space;
  } else if (is("Escape")) {
    key = Gl::GameKey::Back;
  } else if (is("KeyP")) {
    key = Gl::GameKey::Pause;
  } else {
    return EM_FALSE;  // every other key keeps its page meaning
  }
  // The page has nothing to close: back goes only where the game takes it.
  Gl::RouteKey(key, down, e->repeat, e->shiftKey, d.keys_, d.options_);
  if (down) UnlockSound();
  return EM_TRUE;
}

EM_BOOL PageDriver::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  auto& d = *static_cast<PageDriver*>(self);
  if (e->hidden) {
    d.Hide();
  } else {
    // The time spent away is not owed to the game.
    d.hidden_ = false;
    d.clock_.Drop();
    d.last_ = -1.0;
    if (d.options_.onFocus) d.options_.onFocus(true);
  }
  return EM_FALSE;
}

}  // namespace

void RunPage(Scene& scene, const Gl::WindowOptions& options, const FrameHooks& hooks,
             std::function<void(int status)> ended) {
  // Lives as long as the page: the browser calls it back after this function is gone.
  auto* driver = new PageDriver(scene, options, hooks, std::move(ended));
  std::string error;
  if (!driver->Open(error)) {
    std::fprintf(stderr, "rollway: error: %s\n", error.c_str());
    driver->End(1);
    return;
  }
  driver->Listen();
  emscripten_set_main_loop_arg(&PageDriver::Frame, driver, 0, EM_TRUE);
}

}  // namespace Engine::Web
