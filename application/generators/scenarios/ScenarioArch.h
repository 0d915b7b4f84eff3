#pragma once
// Arches at one edge or the other, turned to face the open side, with start and finish
// markers around the stretch.
#include <string>
#include <vector>

#include "application/generators/scenarios/AnyFigureScenario.h"
#include "application/generators/scenarios/MarkedScenario.h"

namespace Corvel::Application::Generators {

class ScenarioArch : public MarkedScenario<AnyFigureScenario> {
 public:
  std::string ClassName() const override { return "ScenarioArch"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;
  bool TurnsOnTheRight() const override { return true; }
};

}  // namespace Corvel::Application::Generators
