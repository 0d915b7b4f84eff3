/*
 * Repaints the ramp on each activation, after the base hook; without an environment its colours
 * stay as they are.
 */
#include "application/entities/Trampoline.h"

#include "application/Controller.h"
#include "application/Environment.h"

namespace Corvel::Application::Entities {

void Trampoline::OnActivated() {
  Element::OnActivated();
  if (controller && controller->environment) SetVertexColor(controller->environment->GetColor());
}

}  // namespace Corvel::Application::Entities
