#pragma once
// Figures in the middle band, or at an edge half of the time.
#include <string>
#include <vector>

#include "application/generators/scenarios/FigureScenario.h"

namespace Corvel::Application::Generators {

class Scenario2A : public FigureScenario {
 public:
  std::string ClassName() const override { return "Scenario2A"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;
};

}  // namespace Corvel::Application::Generators
