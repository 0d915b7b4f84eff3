#pragma once
// Figures anywhere across the road, the pool drawn without regard to the position.
#include <string>
#include <vector>

#include "application/generators/scenarios/AnyFigureScenario.h"

namespace Corvel::Application::Generators {

class Scenario1 : public AnyFigureScenario {
 public:
  std::string ClassName() const override { return "Scenario1"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;
};

}  // namespace Corvel::Application::Generators
