#pragma once
// The engine clock: local wall-clock seconds since 1970-01-01 00:00 (no time-zone conversion).
// In a window it reads the real clock; a headless run may fix its start (--clock) and then the
// clock advances with the run's unscaled time, so a run is reproducible.
#include <cstdint>
#include <optional>

namespace Engine {

class Clock {
 public:
  // Local wall-clock seconds now, as a double.
  static double Now();
  // Fixes the clock to start at `epoch` local seconds; elapsed time is added by Advance.
  static void Fix(double epoch);
  // Back to the real clock.
  static void Release();
  static bool IsFixed();
  // Adds unscaled frame time to a fixed clock (no effect on the real clock).
  static void Advance(double seconds);
  // The real local wall clock, ignoring any fix.
  static double RealLocalNow();
};

}  // namespace Engine
