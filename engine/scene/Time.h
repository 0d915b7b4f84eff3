#pragma once
// Frame timing of a scene. Every frame of the game is one fixed frame time, frameStep() =
// 1/targetFrameRate seconds of real time (the game's frame rate comes from its content; drivers
// run as many frames as the real time owes, see StepClock). deltaTime is the frame's scaled time
// (times timeScale); fixedDeltaTime is the physics step of scaled time.
#include <cstdint>

namespace Engine {

struct Time {
  static constexpr double kMaxFrame = 1.0 / 3.0;
  static constexpr double kFixedStep = 0.02;

  double timeScale = 1.0;
  double deltaTime = 0.0;          // scaled frame time
  double unscaledDeltaTime = 0.0;  // the frame time
  double time = 0.0;               // scaled time at the start of this frame
  double unscaledTime = 0.0;
  double fixedTime = 0.0;  // the physics clock: scaled time of the current fixed step
  double fixedDeltaTime = kFixedStep;
  int64_t frameCount = 0;
  // The game's frames per second: every frame advances the game by 1/targetFrameRate seconds.
  int targetFrameRate = 60;
  // The most frames a driver runs before it draws; real time owed beyond them is dropped.
  int mostFramesPerDraw = 10;

  double frameStep() const { return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60); }
};

}  // namespace Engine
