/*
 * Lays one figure per step with flipping motion; the edge lanes have min equal to max because they
 * are points.
 */
#include "application/generators/scenarios/ScenarioAllBlock.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

void ScenarioAllBlock::Create() {
  if (!State()) return;
  LayFigure(CentreOrEdge(80), TurnsOnTheRight(), Motion::FLIPPING);
}

std::vector<Scenario::Lane> ScenarioAllBlock::Lanes() const {
  return {{-2.0f, 2.0f}, {-4.0f, -4.0f}, {4.0f, 4.0f}};
}

}  // namespace Corvel::Application::Generators
