#pragma once
// Pillars on the left or in the middle (x = -4, -2 or 0), the pool drawn at random.
#include <string>
#include <vector>

#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

class ScenarioZhuzi : public Scenario {
 public:
  std::string ClassName() const override { return "ScenarioZhuzi"; }

  void Create() override;
  // Ignores x: a pool drawn at random.
  Entities::Figure* GetFigureByPosition(const std::vector<Pool*>& elements,
                                        double position) override;
  std::vector<Lane> Lanes() const override;
  bool ChoosesByPosition() const override { return false; }
  bool LaysFigures() const override { return true; }

  // The lateral position of the next figure.
  static double Draw();
};

}  // namespace Corvel::Application::Generators
