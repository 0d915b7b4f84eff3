#pragma once
// Less motion: a player's setting, kept with the sound, music and vibration switches under
// "states.motion" (1: less motion; absent or 0: the full motion). While it is on, the camera
// sways only a little with the ball, the back and elastic curves play without their swing and
// overshoot (Engine::SetCalmCurves), and full-screen flashes are left out or softened.
namespace Corvel {

class Motion {
 public:
  static bool Less();
  // Toggles the setting, stores and saves it, and applies it; returns whether it is now on.
  static bool Change();
  // Makes the engine's curves follow the stored setting (at start, and after a change).
  static void Apply();
  // Forgets the value read, so the next use reads storage again.
  static void Reload();
};

}  // namespace Corvel
