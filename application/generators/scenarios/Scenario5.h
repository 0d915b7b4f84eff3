#pragma once
// Figures in the middle band, or at an edge half of the time.
#include <string>
#include <vector>

#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

class Scenario5 : public Scenario {
 public:
  std::string ClassName() const override { return "Scenario5"; }

  void Create() override;
  std::vector<Lane> Lanes() const override;
  bool ChoosesByPosition() const override { return true; }
  bool LaysFigures() const override { return true; }
};

}  // namespace Corvel::Application::Generators
