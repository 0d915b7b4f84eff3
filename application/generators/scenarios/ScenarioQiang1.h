#pragma once
// Walls placed at one edge or the other.
#include <string>
#include <vector>

#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

class ScenarioQiang1 : public Scenario {
 public:
  std::string ClassName() const override { return "ScenarioQiang1"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;
  bool ChoosesByPosition() const override { return true; }
  bool LaysFigures() const override { return true; }
};

}  // namespace Corvel::Application::Generators
