#pragma once
// Every figure at the left edge (x = -4), the pool drawn at random.
#include <string>
#include <vector>

#include "application/generators/scenarios/AnyFigureScenario.h"

namespace Corvel::Application::Generators {

class Scenario3 : public AnyFigureScenario {
 public:
  std::string ClassName() const override { return "Scenario3"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;
};

}  // namespace Corvel::Application::Generators
