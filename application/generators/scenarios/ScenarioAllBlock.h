#pragma once
// The fullest member: figures mostly at an edge, turned, sliding figures swinging.
#include <string>
#include <vector>

#include "application/generators/scenarios/FigureScenario.h"

namespace Corvel::Application::Generators {

class ScenarioAllBlock : public FigureScenario {
 public:
  std::string ClassName() const override { return "ScenarioAllBlock"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;
  bool TurnsOnTheRight() const override { return true; }
};

}  // namespace Corvel::Application::Generators
