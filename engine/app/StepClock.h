#pragma once
// Turns the real time a display reports into whole game frames. The game always advances in
// frames of one fixed length (Time::frameStep(), from the game's frame rate), whatever the display
// does: a driver tells the clock how much real time passed before each drawn frame, runs the
// frames it owes (0 on a display faster than the game, several on a slower one or after a
// hitch), then draws. At most `mostPerDraw` frames are owed at once; time beyond that is dropped,
// so a long stall costs a skipped moment instead of a burst of catching up. What is left over
// (less than one frame) says how far the display is past the newest frame: a drawn frame blends
// the last two game frames by alpha().
//
// Every driver (the window, the browser page, a headless run pretending to be a display) paces
// the game with this one piece, so a run is the same on every display rate.
#include <cstdint>

namespace Engine {

class StepClock {
 public:
  // `step` seconds per game frame (> 0); `mostPerDraw` >= 1.
  StepClock(double step, int mostPerDraw);

  // `elapsed` seconds of real time passed since the previous call; returns the game frames now
  // owed. Negative or non-finite times count as none.
  int Advance(double elapsed);
  // How far the display is past the newest game frame, as a share of one frame, in [0, 1).
  double alpha() const { return owed_ / step_; }
  // Forgets the time owed: after a pause nothing of it is handed to the game.
  void Drop() { owed_ = 0.0; }

  double step() const { return step_; }
  int mostPerDraw() const { return mostPerDraw_; }
  // Real time dropped because more than mostPerDraw frames were owed, and how often.
  double droppedSeconds() const { return dropped_; }
  int64_t hitches() const { return hitches_; }

 private:
  double step_;
  int mostPerDraw_;
  double owed_ = 0.0;
  double dropped_ = 0.0;
  int64_t hitches_ = 0;
};

}  // namespace Engine
