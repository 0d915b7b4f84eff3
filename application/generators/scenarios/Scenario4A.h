#pragma once
// Figures in the middle band or at an edge; sliding figures swing from side to side.
#include <string>
#include <vector>

#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

class Scenario4A : public Scenario {
 public:
  std::string ClassName() const override { return "Scenario4A"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;
  bool ChoosesByPosition() const override { return true; }
  bool LaysFigures() const override { return true; }
};

}  // namespace Corvel::Application::Generators
