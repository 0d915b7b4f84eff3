#pragma once
// Frame timing of a scene. deltaTime is the frame's scaled time (real time capped at 1/3 s, times
// timeScale); fixedDeltaTime is the physics step of scaled time.
#include <cstdint>

namespace Engine {

struct Time {
  static constexpr double kMaxFrame = 1.0 / 3.0;
  static constexpr double kFixedStep = 0.02;

  double timeScale = 1.0;
  double deltaTime = 0.0;          // scaled frame time
  double unscaledDeltaTime = 0.0;  // capped real frame time
  double time = 0.0;               // scaled time at the start of this frame
  double unscaledTime = 0.0;
  double fixedTime = 0.0;  // the physics clock: scaled time of the current fixed step
  double fixedDeltaTime = kFixedStep;
  int64_t frameCount = 0;
  int targetFrameRate = 60;
};

}  // namespace Engine
