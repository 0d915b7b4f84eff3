#include "application/entities/ShapeShuzi.h"

#include "application/Controller.h"
#include "application/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Corvel::Application::Entities {

void ShapeShuzi::OnActivated() {
  Shape::OnActivated();
  if (!controller || !controller->environment) return;
  // Materials belong to their renderer here, so each piece tints its own; every piece of this
  // kind does so when it appears, which gives the same look as one shared tint.
  if (auto* renderer = gameObject()->GetComponent<Engine::MeshRenderer>())
    renderer->material.color = controller->environment->GetColor();
}

}  // namespace Corvel::Application::Entities
