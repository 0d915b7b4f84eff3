#pragma once
// A scenario that lays figures, each taken from the pools whose figure accepts the lateral
// position the scenario drew.
#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

class FigureScenario : public Scenario {
 public:
  bool ChoosesByPosition() const override { return true; }
  bool LaysFigures() const override { return true; }
};

}  // namespace Corvel::Application::Generators
