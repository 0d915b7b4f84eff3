#pragma once
// Road blocks on the left or in the middle: x = -4 (a quarter), -2 (a quarter) or 0.
#include <string>
#include <vector>

#include "application/generators/scenarios/FigureScenario.h"

namespace Corvel::Application::Generators {

class ScenarioLuzhan2 : public FigureScenario {
 public:
  std::string ClassName() const override { return "ScenarioLuzhan2"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;

  // The lateral position of the next figure.
  static double Draw();
};

}  // namespace Corvel::Application::Generators
