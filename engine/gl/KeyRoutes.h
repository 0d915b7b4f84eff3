#pragma once
// What the keys do, for every window: the desktop's (SDL) and the page's turn their key codes into
// a GameKey and hand it here. While the game says the keys move a focus between buttons
// (WindowOptions::keysMoveFocus: the menu, the store, the results, a pause, a popup...), the
// arrows and W/A/S/D move the focus, Tab and Shift-Tab go through the buttons, Enter and Space
// press the focused one; otherwise (a race) left/right and A/D steer, and up, W and Space fly.
// Escape is back and P pauses in both. Letting go of a steering key always lets go of the
// steering, so a key held when a race ends is released where it was pressed.
#include "engine/gl/KeyPointer.h"
#include "engine/gl/Window.h"

namespace Engine::Gl {

enum class GameKey { Left, Right, Up, Down, Tab, Enter, Space, Back, Pause };

// One key going down (repeat: the key held, repeated by the system) or up. False when the run is
// to end (an Escape the game did not take).
bool RouteKey(GameKey key, bool down, bool repeat, bool shift, KeyPointer& keys,
              const WindowOptions& options);

// Whether the keys move a focus now.
inline bool KeysMoveFocus(const WindowOptions& options) {
  return options.keysMoveFocus && options.keysMoveFocus();
}

}  // namespace Engine::Gl
