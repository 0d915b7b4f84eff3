#pragma once
// Scene-wide drawing settings: linear fog and the global shader floats every material can read
// (the world bend, "_Curvature_x" and "_Curvature_y"). One instance lives in each scene's
// RenderSystem: reach it with RenderSystem::Of(scene)->settings().
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct RenderSettings {
  bool fog = false;
  glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStart = 0.0f;  // distance from the camera where fog begins
  float fogEnd = 300.0f;  // distance where it is complete
  glm::vec4 ambientColor{0.4f, 0.4f, 0.4f, 1.0f};
  // The most pixels the 3D world is drawn with (0: no limit). A larger frame draws the world at
  // the resolution that fits and scales it up; world texts and the interface keep the frame's
  // full resolution. A software renderer shades every pixel on the CPU, so a tall phone-sized
  // window would otherwise cost four times a small one.
  static constexpr float kDefaultWorldPixels = 600000.0f;
  float worldPixels = kDefaultWorldPixels;

  void SetGlobalFloat(const std::string& name, float value);
  // The value, or `fallback` when it was never set.
  float GetGlobalFloat(const std::string& name, float fallback = 0.0f) const;
  bool HasGlobalFloat(const std::string& name) const;
  const std::vector<std::pair<std::string, float>>& globalFloats() const { return globals_; }

  // Fog amount (0 clear, 1 full) at `distance`, linear between fogStart and fogEnd.
  float FogFactor(float distance) const;

 private:
  std::vector<std::pair<std::string, float>> globals_;
};

}  // namespace Engine
