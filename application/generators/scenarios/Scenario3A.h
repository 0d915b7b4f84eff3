#pragma once
// Figures mostly at an edge, turned to face the open side.
#include <string>
#include <vector>

#include "application/generators/scenarios/FigureScenario.h"

namespace Corvel::Application::Generators {

class Scenario3A : public FigureScenario {
 public:
  std::string ClassName() const override { return "Scenario3A"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;
  bool TurnsOnTheRight() const override { return true; }
};

}  // namespace Corvel::Application::Generators
