/*
 * Lays flipping figures at a random x between -4 and 4; Lanes reports that same span as one lane.
 */
#include "application/generators/scenarios/ScenarioMove.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

void ScenarioMove::Create() {
  if (!State()) return;
  LayFigure(Math::Random(-4.0f, 4.0f), false, Motion::FLIPPING);
}

std::vector<Scenario::Lane> ScenarioMove::Lanes() const { return {{-4.0f, 4.0f}}; }

}  // namespace Corvel::Application::Generators
