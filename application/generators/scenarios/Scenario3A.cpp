/*
 * Lays one motionless figure per step; its lanes are the band -2..2 and the single points -4 and
 * 4.
 */
#include "application/generators/scenarios/Scenario3A.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

void Scenario3A::Create() {
  if (!State()) return;
  LayFigure(CentreOrEdge(80), TurnsOnTheRight(), Motion::NONE);
}

std::vector<Scenario::Lane> Scenario3A::Lanes() const {
  return {{-2.0f, 2.0f}, {-4.0f, -4.0f}, {4.0f, 4.0f}};
}

}  // namespace Corvel::Application::Generators
