#pragma once
// Coins scattered across the road, one every 10 at a random lateral position.
#include <string>

#include "application/generators/scenarios/Scenario.h"

namespace Corvel::Application::Generators {

class Scenario1A : public Scenario {
 public:
  static constexpr double kSpacing = 10.0;
  static constexpr double kHeight = 0.25;
  static constexpr float kHalfWidth = 4.5f;

  std::string ClassName() const override { return "Scenario1A"; }
  void Create() override;
};

}  // namespace Corvel::Application::Generators
