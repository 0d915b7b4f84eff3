#pragma once
// Pillars on the left or in the middle (x = -4, -2 or 0), the pool drawn at random.
#include <string>
#include <vector>

#include "application/generators/scenarios/AnyFigureScenario.h"

namespace Corvel::Application::Generators {

class ScenarioZhuzi : public AnyFigureScenario {
 public:
  std::string ClassName() const override { return "ScenarioZhuzi"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;

  // The lateral position of the next figure.
  static double Draw();
};

}  // namespace Corvel::Application::Generators
