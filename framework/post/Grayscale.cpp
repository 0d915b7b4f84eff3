/*
 * Keeps the stored intensity and the material's shader parameter equal, whether the value is
 * written directly, set through SetIntensity or driven by the tween from Animate.
 */
#include "framework/post/Grayscale.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace Corvel::Post {

void Grayscale::Wake() {
  material = Engine::Material(kShader);
  material.SetFloat(kParameter, intensity);
}

void Grayscale::Tick() {
  if (material.GetFloat(kParameter) != intensity) material.SetFloat(kParameter, intensity);
}

void Grayscale::SetIntensity(float value) {
  intensity = value;
  material.SetFloat(kParameter, value);
}

void Grayscale::Animate(double time, double value) {
  Engine::Scene* scene = gameObject() ? gameObject()->scene() : Engine::Scene::Current();
  if (!scene) return;
  // Two running tweens would both write the intensity, so the old one ends first; stopped at 0.4,
  // the new one starts there.
  if (animation_) animation_->Kill();
  animation_ =
      scene->tweens().To([this] { return intensity; }, [this](float v) { SetIntensity(v); },
                         static_cast<float>(value), static_cast<float>(time));
  animation_->SetTarget(this);
}

}  // namespace Corvel::Post
