/*
 * Each step lays one unturned figure at an x from CentreOrEdge.
 */
#include "application/generators/scenarios/Scenario2A.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

void Scenario2A::Create() {
  if (!State()) return;
  LayFigure(CentreOrEdge(50), false, Motion::NONE);
}

// The middle band and the two single edge points; nothing between 2 and 4 is drawn.
std::vector<Scenario::Lane> Scenario2A::Lanes() const {
  return {{-2.0f, 2.0f}, {-4.0f, -4.0f}, {4.0f, 4.0f}};
}

}  // namespace Corvel::Application::Generators
