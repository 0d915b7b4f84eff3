#include "application/entities/ShapeShuzi.h"

#include "application/Controller.h"
#include "application/Environment.h"

namespace Corvel::Application::Entities {

void ShapeShuzi::OnActivated() {
  Shape::OnActivated();
  if (material && controller && controller->environment)
    material->Paint(controller->environment->GetColor());
}

}  // namespace Corvel::Application::Entities
