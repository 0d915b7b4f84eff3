/*
 * Colours the block on activation and, separately, lets its figure switch the boxes back on.
 */
#include "application/entities/Shape.h"

#include <vector>

#include "application/Environment.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Corvel::Application::Entities {

void Shape::OnActivated() {
  Element::OnActivated();
  if (world_) SetVertexColor(world_->GetColor());
}

void Shape::EnableColliders() {
  // The static list still holds the previous shape's boxes, so it must be cleared before it is
  // filled.
  static std::vector<Engine::BoxCollider*> boxes;  // reused: shapes are switched on all race long
  boxes.clear();
  gameObject()->GetComponents(boxes);
  for (Engine::BoxCollider* box : boxes) box->SetEnabled(true);
}

}  // namespace Corvel::Application::Entities
