#pragma once
// Lays the boost pads: from the look-ahead on, one pad at a random lateral place wherever the spot
// is clear of obstacles, then 50 further on; a blocked spot moves 10 on and tries again at the next
// pass. No pad within 100 of the end of the track.
#include <string>

#include "application/generators/Components.h"

namespace Corvel::Application::Generators {

class Boost : public Components {
 public:
  static constexpr double kLookAhead = 120.0;
  static constexpr double kEndMargin = 100.0;  // no pad this close to the track's end
  static constexpr float kRangeX = 4.0f;       // pads lie at x in [-4, 4]
  static constexpr float kY = 0.1f;
  static constexpr float kHalfExtent = 3.0f;  // of the free-spot box, on every axis
  static constexpr double kBlockedStep = 10.0;
  static constexpr double kStep = 50.0;

  std::string ClassName() const override { return "Generators.Boost"; }

  void Reset() override;  // position = the generator's look-ahead
  bool State() override;
  void Create() override;
};

}  // namespace Corvel::Application::Generators
