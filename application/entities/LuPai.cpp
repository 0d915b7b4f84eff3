#include "application/entities/LuPai.h"

#include "application/Controller.h"
#include "application/Environment.h"

namespace Corvel::Application::Entities {

void LuPai::OnActivated() {
  if (material && controller && controller->environment)
    material->Paint(controller->environment->GetColor());
}

}  // namespace Corvel::Application::Entities
