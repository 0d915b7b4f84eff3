#pragma once
// Figures anywhere across the road, the pool drawn without regard to the position.
#include <string>
#include <vector>

#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

class Scenario1 : public Scenario {
 public:
  std::string ClassName() const override { return "Scenario1"; }

  void Create() override;
  // Ignores x: a pool drawn at random.
  Entities::Figure* GetFigureByPosition(const std::vector<Pool*>& elements,
                                        double position) override;
  std::vector<Lane> Lanes() const override;
  bool ChoosesByPosition() const override { return false; }
  bool LaysFigures() const override { return true; }
};

}  // namespace Corvel::Application::Generators
