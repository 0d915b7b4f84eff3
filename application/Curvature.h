#pragma once
// The world bend. Track shaders displace every vertex by its distance ahead of the camera, scaled
// by two scene-wide parameters: "_Curvature_x" (sideways) and "_Curvature_y" (up or down).
// Curvature picks the two amounts, lets them drift during a race and pushes them to the renderer.
// The current amounts are the node's own local position (x sideways, y vertical, z 0), so the
// ordinary move tweens animate them.
#include <cstdint>
#include <string>

#include "application/Entity.h"

namespace Corvel::Application {

class Curvature : public Entity {
 public:
  static constexpr const char* kParameterX = "_Curvature_x";
  static constexpr const char* kParameterY = "_Curvature_y";

  std::string ClassName() const override { return "Curvature"; }

  // A fresh random bend, shown at once.
  virtual void OnMenu();
  // Starts the drift: a new random target every `speed` seconds, reached in `speed` seconds.
  virtual void OnGame();
  // Freeze the bend where it is.
  virtual void OnFinish();
  virtual void OnRevive();
  // Each frame of a race: push the bend every second frame.
  virtual void UpdateGame();
  // Writes the bend (or 0, 0 when inactive) into the scene's global shader floats.
  virtual void UpdateCurvature();

  bool active = true;
  float speed = 4.0f;
  float factorMinX = -0.5f, factorMaxX = 0.5f;
  float factorMinY = -0.5f, factorMaxY = 0.2f;
  int32_t dt = 0;

 private:
  void Drift();
};

}  // namespace Corvel::Application
