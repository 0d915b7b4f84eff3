#pragma once
// Figures mostly at an edge, turned to face the open side.
#include <string>
#include <vector>

#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

class Scenario3A : public Scenario {
 public:
  std::string ClassName() const override { return "Scenario3A"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;
  bool ChoosesByPosition() const override { return true; }
  bool LaysFigures() const override { return true; }
};

}  // namespace Corvel::Application::Generators
