#pragma once
// Figures in the middle band or at an edge; sliding figures swing from side to side.
#include <string>
#include <vector>

#include "application/generators/scenarios/FigureScenario.h"

namespace Corvel::Application::Generators {

class Scenario4A : public FigureScenario {
 public:
  std::string ClassName() const override { return "Scenario4A"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;
};

}  // namespace Corvel::Application::Generators
