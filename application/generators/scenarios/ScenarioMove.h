#pragma once
// Figures anywhere, the pool drawn at random; sliding figures swing from side to side.
#include <string>
#include <vector>

#include "application/generators/scenarios/AnyFigureScenario.h"

namespace Corvel::Application::Generators {

class ScenarioMove : public AnyFigureScenario {
 public:
  std::string ClassName() const override { return "ScenarioMove"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;
};

}  // namespace Corvel::Application::Generators
