/*
 * Moves the stretch on by kStep without placing anything.
 */
#include "application/generators/scenarios/ScenarioBlank.h"

namespace Corvel::Application::Generators {

void ScenarioBlank::Create() {
  if (!State()) return;
  Advance(kStep);
}

}  // namespace Corvel::Application::Generators
