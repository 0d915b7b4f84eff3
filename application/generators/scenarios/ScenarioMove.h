#pragma once
// Figures anywhere, the pool drawn at random; sliding figures swing from side to side.
#include <string>
#include <vector>

#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

class ScenarioMove : public Scenario {
 public:
  std::string ClassName() const override { return "ScenarioMove"; }

  void Create() override;
  // Ignores x: a pool drawn at random.
  Entities::Figure* GetFigureByPosition(const std::vector<Pool*>& elements,
                                        double position) override;
  std::vector<Lane> Lanes() const override;
  bool ChoosesByPosition() const override { return false; }
  bool LaysFigures() const override { return true; }
};

}  // namespace Corvel::Application::Generators
