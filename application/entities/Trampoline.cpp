/*
 * Repaints the ramp from the environment, if it has one, after the base activation.
 */
#include "application/entities/Trampoline.h"

#include "application/Environment.h"

namespace Corvel::Application::Entities {

void Trampoline::OnActivated() {
  Element::OnActivated();
  if (world_) SetVertexColor(world_->GetColor());
}

}  // namespace Corvel::Application::Entities
