#include "application/entities/LuPai.h"

#include "application/Controller.h"
#include "application/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Corvel::Application::Entities {

void LuPai::OnActivated() {
  // The sign's whole look is its material's tint; the node's hook is deliberately not run.
  if (!controller || !controller->environment) return;
  if (auto* renderer = gameObject()->GetComponent<Engine::MeshRenderer>())
    renderer->material.color = controller->environment->GetColor();
}

}  // namespace Corvel::Application::Entities
