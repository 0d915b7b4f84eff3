/*
 * Both bands are painted through the two-argument SetVertexColor: creation passes false and fills
 * the whole mesh, while later ticks pass true and rewrite the lower band alone, so the upper one
 * keeps its creation colour.
 */
#include "application/entities/Decoration.h"

#include "application/Environment.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"

namespace Corvel::Application::Entities {

void Decoration::OnCreate() {
  Element::OnCreate();
  if (world_) SetVertexColor(world_->GetColor(), false);
}

void Decoration::Tick() {
  Element::Tick();
  if (!states.create || !world_) return;
  // The colour only shows on screen: a run that draws nothing does not repaint.
  if (!render_ && gameObject()->scene()) render_ = Engine::RenderSystem::Of(*gameObject()->scene());
  // Skipping loses nothing: the next drawn tick computes the colour afresh from the environment.
  if (render_ && !render_->visibilityWanted()) return;
  SetVertexColor(world_->GetColor(), true);
}

void Decoration::SetVertexColor(const glm::vec4&, bool update) {
  if (!mesh || !world_) return;
  Environment* env = world_;
  const float h = env->GetColorH(), s = env->GetColorS(), v = env->GetColorV();
  const glm::vec4 lower = Environment::HsvToRgb(h, s, v + kLowerValue);
  const glm::vec4 upper = Environment::HsvToRgb(h, s, v - kUpperValue);
  for (size_t i = 0; i < vertices.size() && i < colors.size(); ++i) {
    // A vertex exactly at y 10 belongs to the upper part; with v 0.4, lower asks for 0.9 and upper
    // for 0.35.
    if (vertices[i].y < kSplitY)
      colors[i] = lower;
    else if (!update)
      colors[i] = upper;
  }
  mesh->colors = colors;
  mesh->MarkChanged();
}

}  // namespace Corvel::Application::Entities
