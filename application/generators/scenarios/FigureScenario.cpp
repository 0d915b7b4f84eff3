/*
 * Applies a ScenarioRule to the Scenario base, which places the figures and counts down the
 * length.
 */
#include "application/generators/scenarios/FigureScenario.h"

namespace Corvel::Application::Generators {

void FigureScenario::Reset() {
  Scenario::Reset();
  // Needs the base reset first: it sets the z the marker is laid at.
  OnStart();
}

void FigureScenario::Create() {
  if (!State()) return;
  // Ends the stretch itself through Advance, so the base Create is not called.
  LayFigure(rule_.lateral.Draw(), rule_.turned, rule_.slide);
}

void FigureScenario::OnStart() {
  if (rule_.startMarker) LayMarker(Entities::Event::Type::SCENARIO_5_START);
}

void FigureScenario::OnFinish() {
  if (rule_.finishMarker) LayMarker(Entities::Event::Type::SCENARIO_5_FINISH);
  Scenario::OnFinish();
}

Entities::Figure* FigureScenario::GetFigureByPosition(const std::vector<Pool*>& pools, double x) {
  return rule_.byPosition ? Scenario::GetFigureByPosition(pools, x) : GetRandomFigure(pools);
}

}  // namespace Corvel::Application::Generators
