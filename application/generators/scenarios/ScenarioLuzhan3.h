#pragma once
// Road blocks mostly on the left: x = -4 (60 %), -2 (20 %) or 0.
#include <string>
#include <vector>

#include "application/generators/scenarios/FigureScenario.h"

namespace Corvel::Application::Generators {

class ScenarioLuzhan3 : public FigureScenario {
 public:
  std::string ClassName() const override { return "ScenarioLuzhan3"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;

  // The lateral position of the next figure.
  static double Draw();
};

}  // namespace Corvel::Application::Generators
