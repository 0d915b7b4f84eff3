/*
 * Lays one figure per step with plain motion, over the band -2..2 and the edge points -4 and 4.
 */
#include "application/generators/scenarios/Scenario5A.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

void Scenario5A::Create() {
  if (!State()) return;
  LayFigure(CentreOrEdge(40), TurnsOnTheRight(), Motion::PLAIN);
}

std::vector<Scenario::Lane> Scenario5A::Lanes() const {
  return {{-2.0f, 2.0f}, {-4.0f, -4.0f}, {4.0f, 4.0f}};
}

}  // namespace Corvel::Application::Generators
