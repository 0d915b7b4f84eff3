#pragma once
// Figures towards the sides: mostly hugging one edge, otherwise two to four units off
// the middle; turned to face the open side.
#include <string>
#include <vector>

#include "application/generators/scenarios/FigureScenario.h"

namespace Corvel::Application::Generators {

class Scenario2 : public FigureScenario {
 public:
  std::string ClassName() const override { return "Scenario2"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;
  bool TurnsOnTheRight() const override { return true; }

  // The lateral position of the next figure.
  static double Draw();
};

}  // namespace Corvel::Application::Generators
