#pragma once
// Road blocks at every spot, with start and finish markers; sliding figures swing.
#include <string>
#include <vector>

#include "application/generators/scenarios/FigureScenario.h"
#include "application/generators/scenarios/MarkedScenario.h"

namespace Corvel::Application::Generators {

class ScenarioLuzhanAll : public MarkedScenario<FigureScenario> {
 public:
  std::string ClassName() const override { return "ScenarioLuzhanAll"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;

  // The lateral position of the next figure.
  static double Draw();
};

}  // namespace Corvel::Application::Generators
