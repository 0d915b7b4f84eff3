/*
 * Activation pushes the world colour into the shared paint, so posts already standing change too.
 */
#include "application/entities/LuPai.h"

#include "application/Environment.h"

namespace Corvel::Application::Entities {

void LuPai::OnActivated() {
  if (material && world_) material->Paint(world_->GetColor());
}

}  // namespace Corvel::Application::Entities
