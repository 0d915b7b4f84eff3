#pragma once
// A scenario that lays figures from a pool drawn at random, whatever the lateral position.
#include <vector>

#include "application/generators/scenarios/FigureScenario.h"

namespace Corvel::Application::Generators {

class AnyFigureScenario : public FigureScenario {
 public:
  // Ignores x: a pool drawn at random.
  Entities::Figure* GetFigureByPosition(const std::vector<Pool*>& elements, double) override {
    return GetRandomFigure(elements);
  }
  bool ChoosesByPosition() const override { return false; }
};

}  // namespace Corvel::Application::Generators
