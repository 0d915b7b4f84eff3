#pragma once
// A straight row of coins along the road, one every 10, at the lateral position LevelData rolled
// when this scenario was chosen.
#include <string>

#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

class ScenarioCoin : public Scenario {
 public:
  static constexpr double kSpacing = 10.0;
  static constexpr double kHeight = 0.5;

  std::string ClassName() const override { return "ScenarioCoin"; }
  void Create() override;
};

}  // namespace Corvel::Application::Generators
