/*
 * Each step lays one unturned, unmoving figure at the same fixed x.
 */
#include "application/generators/scenarios/Scenario3.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

void Scenario3::Create() {
  if (!State()) return;
  LayFigure(-4.0, false, Motion::NONE);
}

// A single point, since min equals max; it must follow the x in Create.
std::vector<Scenario::Lane> Scenario3::Lanes() const { return {{-4.0f, -4.0f}}; }

}  // namespace Corvel::Application::Generators
