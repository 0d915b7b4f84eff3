/*
 * Translates SDL controller events into steering and swipes on a KeyPointer, or into an action
 * returned to the caller. D-pad and stick state is shared by all open pads, and each change to it
 * sends the combined steering again.
 */
#include "engine/gl/Gamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine::Gl {

Gamepads::Gamepads() { started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

// Pads are closed while the subsystem still runs, and it is quit only if the constructor started
// it, because SDL counts the starts.
Gamepads::~Gamepads() {
  for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::IsPadEvent(uint32_t type) {
  return type == SDL_CONTROLLERDEVICEADDED || type == SDL_CONTROLLERDEVICEREMOVED ||
         type == SDL_CONTROLLERAXISMOTION || type == SDL_CONTROLLERBUTTONDOWN ||
         type == SDL_CONTROLLERBUTTONUP;
}

Gamepads::Action Gamepads::Handle(const SDL_Event& e, KeyPointer& keys) {
  // The d-pad wins over the stick; left and right held together cancel out and hand steering back
  // to the stick.
  auto steer = [&] {
    const float pad = (dpadRight_ ? 1.0f : 0.0f) - (dpadLeft_ ? 1.0f : 0.0f);
    keys.SetStick(pad != 0.0f ? pad : stick_);
  };
  switch (e.type) {
    // Here `which` is a device index; in the removal event it is an instance id, hence the
    // different lookup there.
    case SDL_CONTROLLERDEVICEADDED:
      if (started_)
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) open_.push_back(pad);
      return Action::None;
    case SDL_CONTROLLERDEVICEREMOVED: {
      SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which);
      const auto it = std::find(open_.begin(), open_.end(), pad);
      if (pad && it != open_.end()) {
        SDL_GameControllerClose(pad);
        open_.erase(it);
      }
      dpadLeft_ = dpadRight_ = false;
      stick_ = 0.0f;
      steer();
      return Action::None;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        // Past the dead zone the tilt counts from zero, so steering starts gently.
        stick_ = std::abs(v) < kDeadZone
                     ? 0.0f
                     : std::copysign((std::abs(v) - kDeadZone) / (1.0f - kDeadZone), v);
        steer();
      }
      return Action::None;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          dpadLeft_ = down;
          steer();
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          dpadRight_ = down;
          steer();
          break;
        case SDL_CONTROLLER_BUTTON_A:
          // Acts on the press alone, so one push of the button gives one swipe.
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
