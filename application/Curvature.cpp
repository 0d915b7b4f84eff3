#include "application/Curvature.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Helpers.h"
#include "framework/Math.h"

namespace Corvel::Application {

using namespace Corvel::Helpers;

void Curvature::OnMenu() {
  const float x = Math::Random(factorMinX, factorMaxX);
  const float y = Math::Random(factorMinY, factorMaxY);
  SetPosition(this, x, y, 0.0);
  UpdateCurvature();
}

void Curvature::OnGame() {
  // The drift callback at the start and every `speed` seconds after; each leg lasts `speed`, so
  // the bend glides from one target to the next without stopping.
  Sequence({Finish(this, [this] { Drift(); }), Delay(this, speed), Loops(this)});
}

void Curvature::Drift() {
  const float x = Math::Random(factorMinX, factorMaxX);
  const float y = Math::Random(factorMinY, factorMaxY);
  Sequence({Move(this, speed, x, y, 0.0)});
}

void Curvature::OnFinish() { StopTweens(); }

void Curvature::OnRevive() { StopTweens(); }

void Curvature::UpdateGame() {
  dt += 1;
  if (dt > 1) {
    UpdateCurvature();
    dt = 0;
  }
}

void Curvature::UpdateCurvature() {
  // Every material reads the bend from the renderer's scene-wide floats, so one write reaches
  // all of them: pooled, inactive and not yet made alike.
  Engine::Scene* scene = gameObject() ? gameObject()->scene() : Engine::Scene::Current();
  Engine::RenderSystem* render = scene ? Engine::RenderSystem::Of(*scene) : nullptr;
  if (!render) return;
  const glm::vec3 bend = GetPosition(this);
  render->settings().SetGlobalFloat(kParameterX, active ? bend.x : 0.0f);
  render->settings().SetGlobalFloat(kParameterY, active ? bend.y : 0.0f);
}

}  // namespace Corvel::Application
