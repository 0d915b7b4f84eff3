/*
 * Turns SDL game controller events into steering for a KeyPointer and into single actions for the
 * caller. Handle first records the d-pad and stick state, which the open pads share, then sends
 * the steering that follows from it and returns at most one action per event. Pads are opened only
 * if the constructor could start the subsystem, and the destructor closes them before it quits.
 */
#include "engine/gl/Gamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine::Gl {

Gamepads::Gamepads() { started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

Gamepads::~Gamepads() {
  for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
  // SDL counts the starts of a subsystem, so only a successful start is matched by a quit.
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::IsPadEvent(uint32_t type) {
  return type == SDL_CONTROLLERDEVICEADDED || type == SDL_CONTROLLERDEVICEREMOVED ||
         type == SDL_CONTROLLERAXISMOTION || type == SDL_CONTROLLERBUTTONDOWN ||
         type == SDL_CONTROLLERBUTTONUP;
}

Gamepads::Action Gamepads::Handle(const SDL_Event& e, KeyPointer& keys, bool focus) {
  auto steer = [&] {
    // Left and right held together cancel to 0, which lets the stick decide; otherwise the d-pad
    // wins.
    const float pad = (dpadRight_ ? 1.0f : 0.0f) - (dpadLeft_ ? 1.0f : 0.0f);
    keys.SetStick(focus ? 0.0f : pad != 0.0f ? pad : stick_);
  };
  // The stick moves the focus once per push past half way along an axis.
  auto push = [&](int axis, float v, Action negative, Action positive) {
    // Rearming comes before the focus test, so a stick let go while there is no focus is ready
    // again. Tilts of 0.6, 0.4, 0.6 give one move; dropping to 0.2 in between allows a second.
    if (std::abs(v) < kStickRearm) stickMoved_[axis] = false;
    if (!focus || stickMoved_[axis] || std::abs(v) < kStickMove) return Action::None;
    stickMoved_[axis] = true;
    return v < 0.0f ? negative : positive;
  };
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (started_)
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) open_.push_back(pad);
      return Action::None;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Here `which` is an instance id, while the added event carries a device index.
      SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which);
      const auto it = std::find(open_.begin(), open_.end(), pad);
      if (pad && it != open_.end()) {
        SDL_GameControllerClose(pad);
        open_.erase(it);
      }
      // A direction held while the pad is pulled out could otherwise keep steering.
      dpadLeft_ = dpadRight_ = false;
      stick_ = 0.0f;
      steer();
      return Action::None;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // SDL's range reaches -32768, just past -1 after the division.
      const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        // Past the dead zone the tilt counts from zero, so steering starts gently.
        stick_ = std::abs(v) < kDeadZone
                     ? 0.0f
                     : std::copysign((std::abs(v) - kDeadZone) / (1.0f - kDeadZone), v);
        steer();
        // The raw tilt is passed on, since kStickMove is a share of the full range: a tilt of 0.5
        // is only 0.33 in stick_.
        return push(0, v, Action::Left, Action::Right);
      }
      // SDL's y axis grows downwards.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) return push(1, v, Action::Up, Action::Down);
      return Action::None;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          dpadLeft_ = down;
          steer();
          if (down && focus) return Action::Left;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          dpadRight_ = down;
          steer();
          if (down && focus) return Action::Right;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          if (down && focus) return Action::Up;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          if (down && focus) return Action::Down;
          break;
        case SDL_CONTROLLER_BUTTON_A:
          if (down && focus) return Action::Press;
          if (down) keys.Swipe();
          break;
        case SDL_CONTROLLER_BUTTON_B:
          if (down) return Action::Back;
          break;
        case SDL_CONTROLLER_BUTTON_START:
          if (down) return Action::Pause;
          break;
        default:
          break;
      }
      return Action::None;
    }
    default:
      return Action::None;
  }
}

}  // namespace Engine::Gl
