/*
 * Lays one motionless figure per step at an edge, so its lanes are two points without a middle
 * band.
 */
#include "application/generators/scenarios/ScenarioArch.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

void ScenarioArch::Create() {
  if (!State()) return;
  LayFigure(EitherEdge(), TurnsOnTheRight(), Motion::NONE);
}

std::vector<Scenario::Lane> ScenarioArch::Lanes() const { return {{-4.0f, -4.0f}, {4.0f, 4.0f}}; }

}  // namespace Corvel::Application::Generators
