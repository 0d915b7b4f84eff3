// The windowed driver's input: window, mouse, touch, keyboard and gamepad events become the
// engine's pointer events, the keyboard pointer's gestures and the game's back and pause.
#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/gl/KeyRoutes.h"
#include "engine/gl/WindowedDriver.h"
#include "engine/scene/Scene.h"

namespace Engine::Gl {

using Type = PointerEvent::Type;

// Turns y upwards and scales points to drawable pixels before fit_ maps them to the game's units.
// With 540x960 points on 1080x1920 pixels, (100, 60) becomes pixel (200, 1800). The points are
// held at 1 or more, so a window reporting no size does not divide by zero. Run calls TakeSize
// before the first poll, so fit_ is already set here.
glm::vec2 WindowedDriver::ToScreen(float x, float y) const {
  const glm::vec2 points = glm::max(glm::vec2(window_.pointSize()), glm::vec2(1.0f));
  const glm::vec2 pixels = glm::vec2(window_.drawableSize());
  return fit_.ToScreen({x * pixels.x / points.x, (points.y - y) * pixels.y / points.y});
}

// Empties the whole queue before the next game frame. A quit, or a key that ends the run, returns
// at once and leaves later events unread.
bool WindowedDriver::PollEvents(Scene& scene) {
  Input& input = scene.input();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        OnWindowEvent(e.window, input);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONUP:
        OnMouse(e, input);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        OnFinger(e.tfinger, input);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (!OnKey(e.key)) return false;
        break;
      default:
        if (Gamepads::IsPadEvent(e.type)) OnPad(e);
        break;
    }
  }
  return true;
}

void WindowedDriver::OnWindowEvent(const SDL_WindowEvent& e, Input& input) {
  // Minimising and focus are tracked apart, and paused() holds while either is against running: a
  // restored window stays paused until it also has the focus.
  if (e.event == SDL_WINDOWEVENT_MINIMIZED) minimised_ = true;
  if (e.event == SDL_WINDOWEVENT_RESTORED || e.event == SDL_WINDOWEVENT_SHOWN ||
      e.event == SDL_WINDOWEVENT_MAXIMIZED)
    minimised_ = false;
  // Testing focused_ as well makes a repeated loss call the game only once. The pause is drawn
  // only when a hook was there to put it up; Wait clears the flag.
  if (e.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
    focused_ = false;
    if (options_.onFocus) {
      options_.onFocus(false);
      drawPause_ = true;
    }
  }
  if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
    focused_ = true;
    if (options_.onFocus) options_.onFocus(true);
  }
  if (paused()) {
    // Let go of everything held, so nothing stays pressed across the pause.
    if (mouseHeld_ || fingers_.held() || keys_.active())
      input.Push({Type::Release, input.pointerPosition});
    mouseHeld_ = false;
    fingers_.Reset();
    keys_.Reset();
  }
}

void WindowedDriver::OnMouse(const SDL_Event& e, Input& input) {
  if (e.type == SDL_MOUSEMOTION) {
    // SDL also reports touches as mouse events; those are dropped because OnFinger handles the
    // touch itself. Motion with no button held is not a drag.
    if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return;
    input.Push(
        {Type::Drag, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
    return;
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
  const glm::vec2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    // The first to press owns the pointer. A click during a touch leaves mouseHeld_ false, so its
    // motion and release are dropped too.
    if (fingers_.held()) return;
    mouseHeld_ = true;
    input.Push({Type::Press, p});
  } else if (mouseHeld_) {
    mouseHeld_ = false;
    input.Push({Type::Release, p});
  }
}

void WindowedDriver::OnFinger(const SDL_TouchFingerEvent& e, Input& input) {
  // SDL gives finger positions as shares of the window, so they become points first: (0.5, 0.25)
  // in 540x960 is (270, 240).
  const glm::vec2 points = glm::vec2(window_.pointSize());
  const glm::vec2 p = ToScreen(e.x * points.x, e.y * points.y);
  if (e.type == SDL_FINGERDOWN) {
    if (!mouseHeld_) fingers_.Down(e.fingerId, p, input);
  } else if (e.type == SDL_FINGERMOTION) {
    fingers_.Move(e.fingerId, p, input);
  } else if (e.type == SDL_FINGERUP) {
    fingers_.Up(e.fingerId, p, input);
  }
}

bool WindowedDriver::OnKey(const SDL_KeyboardEvent& e) {
  const bool down = e.type == SDL_KEYDOWN;
  const bool shift = (e.keysym.mod & KMOD_SHIFT) != 0;
  auto route = [&](GameKey key) {
    return RouteKey(key, down, e.repeat != 0, shift, keys_, options_);
  };
  switch (e.keysym.sym) {
    case SDLK_LEFT:
    case SDLK_a:
      return route(GameKey::Left);
    case SDLK_RIGHT:
    case SDLK_d:
      return route(GameKey::Right);
    case SDLK_UP:
    case SDLK_w:
      return route(GameKey::Up);
    case SDLK_DOWN:
    case SDLK_s:
      return route(GameKey::Down);
    case SDLK_TAB:
      return route(GameKey::Tab);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return route(GameKey::Enter);
    case SDLK_SPACE:
      return route(GameKey::Space);
    case SDLK_ESCAPE:
      return route(GameKey::Back);
    case SDLK_p:
      return route(GameKey::Pause);
    case SDLK_F11:
      // Key repeat is skipped, or holding F11 would keep switching back and forth.
      if (down && !e.repeat) window_.ToggleFullscreen();
      return true;
    default:
      return true;
  }
}

void WindowedDriver::OnPad(const SDL_Event& e) {
  // Asked anew for each event, as an earlier one may have changed what the game shows.
  const bool focus = KeysMoveFocus(options_);
  const Gamepads::Action action = pads_.Handle(e, keys_, focus);
  auto move = [this](FocusMove m) {
    if (options_.onFocusMove) options_.onFocusMove(m);
  };
  switch (action) {
    // A pad's back never closes the game: it only goes back where the game takes it.
    case Gamepads::Action::Back:
      if (options_.onBack) options_.onBack();
      break;
    case Gamepads::Action::Pause:
      if (options_.onPauseKey) options_.onPauseKey();
      break;
    case Gamepads::Action::Left:
      move(FocusMove::Left);
      break;
    case Gamepads::Action::Right:
      move(FocusMove::Right);
      break;
    case Gamepads::Action::Up:
      move(FocusMove::Up);
      break;
    case Gamepads::Action::Down:
      move(FocusMove::Down);
      break;
    case Gamepads::Action::Press:
      if (options_.onFocusPress) options_.onFocusPress();
      break;
    case Gamepads::Action::None:
      break;
  }
}

}  // namespace Engine::Gl
