#pragma once
// Walls placed at one edge or the other.
#include <string>
#include <vector>

#include "application/generators/scenarios/FigureScenario.h"

namespace Corvel::Application::Generators {

class ScenarioQiang1 : public FigureScenario {
 public:
  std::string ClassName() const override { return "ScenarioQiang1"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;
};

}  // namespace Corvel::Application::Generators
