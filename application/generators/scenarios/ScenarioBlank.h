#pragma once
// An empty stretch: every step lays nothing and moves on by 20.
#include <string>

#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

class ScenarioBlank : public Scenario {
 public:
  std::string ClassName() const override { return "ScenarioBlank"; }
  void Create() override;
};

}  // namespace Corvel::Application::Generators
