#pragma once
// The screen effect that fades the picture to grey: 0 full colour, 1 fully grey. It sits on the
// game camera's object. The renderer draws the frame through `material` (the engine's built-in
// grayscale shader, float parameter "intensity") while the intensity is not 0, and copies the
// frame unchanged when it is 0.
#include <string>

#include "engine/render/PostEffect.h"
#include "engine/tween/Tween.h"

namespace Corvel::Post {

class Grayscale : public Engine::PostEffect {
 public:
  static constexpr const char* kShader = Engine::PostEffect::kGrayscaleShader;
  static constexpr const char* kParameter = "intensity";

  std::string ClassName() const override { return "Corvel.Post.Grayscale"; }

  // Makes the material from the grayscale shader.
  void Wake() override;
  // Keeps the material in step with `intensity` when code wrote the field directly.
  void Tick() override;
  bool Active() const override { return intensity != 0.0f; }

  // Tweens the intensity from its current value to `value` over `time` seconds (0 seconds: at the
  // next tween update). A new animation replaces one still running, so the last request wins.
  void Animate(double time, double value);
  // Sets the intensity and the material's parameter at once.
  void SetIntensity(float value);

  float intensity = 0.0f;  // start value set when the scene is built

 private:
  Engine::TweenPtr animation_;
};

}  // namespace Corvel::Post
