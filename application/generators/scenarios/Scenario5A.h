#pragma once
// A low stretch: start and finish markers lower and raise the camera around it; figures
// in the middle band or at an edge, turned, sliding figures swinging.
#include <string>
#include <vector>

#include "application/generators/scenarios/FigureScenario.h"
#include "application/generators/scenarios/MarkedScenario.h"

namespace Corvel::Application::Generators {

class Scenario5A : public MarkedScenario<FigureScenario> {
 public:
  std::string ClassName() const override { return "Scenario5A"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;
  bool TurnsOnTheRight() const override { return true; }
};

}  // namespace Corvel::Application::Generators
