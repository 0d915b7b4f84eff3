/*
 * Paints twice: the base hook colours this shape's own vertices, then the shared paint recolours
 * the renderers joined to it.
 */
#include "application/entities/ShapeShuzi.h"

#include "application/Environment.h"

namespace Corvel::Application::Entities {

void ShapeShuzi::OnActivated() {
  Shape::OnActivated();
  if (material && world_) material->Paint(world_->GetColor());
}

}  // namespace Corvel::Application::Entities
