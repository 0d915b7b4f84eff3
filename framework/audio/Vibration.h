#pragma once
// The vibration switch and the game's vibration requests. The switch persists under
// "states.vibration" (absent: on). A request reaches the device's motor, when the program
// installed one (the browser build does, where the page can vibrate), while the switch is on;
// without a motor Vibrate has no effect and Support() is false.
#include <cstdint>
#include <functional>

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

  // What drives the motor; an empty one removes it.
  using Motor = std::function<void(Style)>;
  static void InstallMotor(Motor motor);

  // Forgets the state read, so the next use reads storage again (after the store was changed
  // behind the switch's back, as tests do).
  static void Reload();
};

}  // namespace Corvel
