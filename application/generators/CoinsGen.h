#pragma once
// Lays loose coins: one at a random lateral place wherever the spot is clear of obstacles, then
// 50 further on; a blocked spot moves 10 on and tries again at the next pass.
#include <string>

#include "application/generators/Components.h"

namespace Corvel {
class Pool;
}

namespace Corvel::Application::Generators {

class CoinsGen : public Components {
 public:
  static constexpr float kRangeX = 4.0f;
  static constexpr float kHalfExtent = 3.0f;
  static constexpr double kBlockedStep = 10.0;
  static constexpr double kStep = 50.0;

  std::string ClassName() const override { return "Generators.CoinsGen"; }

  void Create() override;

  Pool* pool = nullptr;  // the loose coins
};

}  // namespace Corvel::Application::Generators
