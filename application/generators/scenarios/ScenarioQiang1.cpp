/*
 * Lays a motionless figure where EitherEdge puts it, passing false where ScenarioArch passes true,
 * and reports the lanes -4 and 4.
 */
#include "application/generators/scenarios/ScenarioQiang1.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

void ScenarioQiang1::Create() {
  if (!State()) return;
  LayFigure(EitherEdge(), false, Motion::NONE);
}

std::vector<Scenario::Lane> ScenarioQiang1::Lanes() const { return {{-4.0f, -4.0f}, {4.0f, 4.0f}}; }

}  // namespace Corvel::Application::Generators
