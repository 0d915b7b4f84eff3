/*
 * An edge comes up 40 percent of the time; FLIPPING affects only figures whose index is kSliding,
 * others stay still.
 */
#include "application/generators/scenarios/Scenario4A.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

void Scenario4A::Create() {
  if (!State()) return;
  LayFigure(CentreOrEdge(40), false, Motion::FLIPPING);
}

std::vector<Scenario::Lane> Scenario4A::Lanes() const {
  return {{-2.0f, 2.0f}, {-4.0f, -4.0f}, {4.0f, 4.0f}};
}

}  // namespace Corvel::Application::Generators
