/*
 * Sends each key event either to KeyPointer, as steering or a swipe, or to the window's callbacks,
 * asking anew each time whether the keys move a focus.
 */
#include "engine/gl/KeyRoutes.h"

namespace Engine::Gl {

bool RouteKey(GameKey key, bool down, bool repeat, bool shift, KeyPointer& keys,
              const WindowOptions& options) {
  const bool focus = KeysMoveFocus(options);
  const bool pressed = down && !repeat;
  // Repeats count here, so a held arrow keeps moving the focus; press below takes the first down
  // alone.
  auto move = [&](FocusMove m) {
    if (down && options.onFocusMove) options.onFocusMove(m);
  };
  auto press = [&] {
    if (pressed && options.onFocusPress) options.onFocusPress();
  };
  switch (key) {
    case GameKey::Left:
    case GameKey::Right: {
      const bool left = key == GameKey::Left;
      if (!down || !focus) {
        (left ? keys.SetLeft(down) : keys.SetRight(down));
      } else {
        move(left ? FocusMove::Left : FocusMove::Right);
      }
      break;
    }
    case GameKey::Up:
      if (focus)
        move(FocusMove::Up);
      else if (pressed)
        keys.Swipe();
      break;
    case GameKey::Down:
      if (focus) move(FocusMove::Down);
      break;
    case GameKey::Tab:
      if (focus) move(shift ? FocusMove::Previous : FocusMove::Next);
      break;
    case GameKey::Enter:
      if (focus) press();
      break;
    case GameKey::Space:
      if (focus)
        press();
      else if (pressed)
        keys.Swipe();
      break;
    case GameKey::Back:
      // A missing onBack counts as not taken, so the first down of Escape then ends the run;
      // repeats and the release return true.
      if (pressed && !(options.onBack && options.onBack())) return false;
      break;
    case GameKey::Pause:
      if (pressed && options.onPauseKey) options.onPauseKey();
      break;
  }
  return true;
}

}  // namespace Engine::Gl
