/*
 * Draws x with CentreOrEdge and leaves figures still, even those of the sliding index.
 */
#include "application/generators/scenarios/Scenario5.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

void Scenario5::Create() {
  if (!State()) return;
  LayFigure(CentreOrEdge(50), false, Motion::NONE);
}

// Lists every x CentreOrEdge can return, so both must change together.
std::vector<Scenario::Lane> Scenario5::Lanes() const {
  return {{-2.0f, 2.0f}, {-4.0f, -4.0f}, {4.0f, 4.0f}};
}

}  // namespace Corvel::Application::Generators
