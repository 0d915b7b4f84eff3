#include "application/generators/scenarios/ScenarioArch.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

// Like the other marker scenarios, the stretch is opened with a start marker, so the camera that
// the finish marker raises again has been lowered first.
void ScenarioArch::Reset() {
  Scenario::Reset();
  OnStart();
}

void ScenarioArch::OnStart() { LayMarker(Entities::Event::Type::SCENARIO_5_START); }

void ScenarioArch::OnFinish() {
  LayMarker(Entities::Event::Type::SCENARIO_5_FINISH);
  Scenario::OnFinish();
}

void ScenarioArch::Create() {
  if (!State()) return;
  LayFigure(EitherEdge(), true, Motion::NONE);
}

Entities::Figure* ScenarioArch::GetFigureByPosition(const std::vector<Pool*>& elements, double) {
  return GetRandomFigure(elements);
}

std::vector<Scenario::Lane> ScenarioArch::Lanes() const { return {{-4.0f, -4.0f}, {4.0f, 4.0f}}; }

}  // namespace Corvel::Application::Generators
