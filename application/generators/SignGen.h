#pragma once
// Endless runs only: every 2000 units a distance sign of four posts across the road, with the
// distance label 30 beyond them. A spot blocked by an obstacle moves 10 on and tries again.
#include <string>

#include "application/generators/Components.h"

namespace Corvel::Application::Generators {

class SignGen : public Components {
 public:
  static constexpr double kSpacing = 2000.0;
  static constexpr double kBlockedStep = 10.0;
  static constexpr double kLabelAhead = 30.0;
  static constexpr float kPostY = 1.0f;
  static constexpr float kLabelY = 2.5f;
  // Lateral places of the four posts (not symmetric).
  static constexpr float kPosts[4] = {-3.5f, -1.2f, 1.1f, 3.5f};

  std::string ClassName() const override { return "Generators.SignGen"; }

  // position = 0; active only in an endless run.
  void Reset() override;
  void Create() override;
};

}  // namespace Corvel::Application::Generators
