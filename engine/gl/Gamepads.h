#pragma once
// Gamepads through SDL's game controller interface, so every pad SDL knows has the same layout.
// In a race the left stick or the d-pad steers (through the KeyPointer, like the arrow keys) and
// A flies (the upward swipe); where the keys move a focus between buttons (`focus`), the d-pad
// and the left stick move it (the stick once each time it is pushed past half way) and A presses
// the focused button, while the steering is let go. B is "back" and Start pauses. Pads plugged in
// before or during the run are opened as SDL announces them; a pad pulled out lets go of its
// steering.
#include <cstdint>
#include <vector>

#include "engine/gl/KeyPointer.h"

union SDL_Event;
// SDL's own name for a game controller, declared here so this header needs no SDL include.
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier)

namespace Engine::Gl {

class Gamepads {
 public:
  // Stick tilts below this share of the full range count as centred.
  static constexpr float kDeadZone = 0.25f;

  // A stick pushed past this share of its range moves the focus once; it moves it again after
  // coming back below kStickRearm.
  static constexpr float kStickMove = 0.5f;
  static constexpr float kStickRearm = 0.3f;

  enum class Action { None, Back, Pause, Left, Right, Up, Down, Press };

  // Starts SDL's game controller support; without it (no such subsystem) pads are ignored.
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  static bool IsPadEvent(uint32_t type);
  // Handles one game controller event: steering and flying go to `keys` (not while `focus`);
  // returns the action it asks of the game.
  Action Handle(const SDL_Event& e, KeyPointer& keys, bool focus);

 private:
  bool started_ = false;
  std::vector<_SDL_GameController*> open_;
  bool dpadLeft_ = false, dpadRight_ = false;
  float stick_ = 0.0f;
  bool stickMoved_[2] = {false, false};  // the stick's x and y have moved the focus
};

}  // namespace Engine::Gl
