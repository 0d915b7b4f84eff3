#pragma once
// The vibration switch and the game's vibration requests. The switch persists under
// "states.vibration" (absent: on). This build drives no motor: Vibrate has no effect, whatever
// the style or the switch, and Support() is false.
#include <cstdint>

namespace Corvel {

class Vibration {
 public:
  enum class State : int32_t { ENABLE = 0, DISABLE = 1 };
  enum class Style : int32_t { NONE = 0, LIGHT = 1, MEDIUM = 2, HEAVY = 3 };

  static State GetState();
  // Toggles the switch, stores and saves it; returns the new state.
  static State ChangeState();
  static void Vibrate(Style style);
  static bool Support();

  // Forgets the state read, so the next use reads storage again (after the store was changed
  // behind the switch's back, as tests do).
  static void Reload();
};

}  // namespace Corvel
