#pragma once
// Lays batches of dust motes on both sides of the road, twice as many while the player's ball
// has a boost, a random gap apart.
#include <cstdint>
#include <string>

#include "application/generators/Components.h"

namespace Corvel {
class Pool;
}
namespace Corvel::Application::Entities {
class Character;
}

namespace Corvel::Application::Generators {

class Dust : public Components {
 public:
  std::string ClassName() const override { return "Generators.Dust"; }

  void Reset() override;  // position = the generator's look-ahead + 10
  void Create() override;

  Pool* pool = nullptr;                            // the motes
  Entities::Character* character = nullptr;        // whose boost doubles the batch
  int32_t countMin = 1, countMax = 1;              // motes per batch
  float positionMinX = 0.0f, positionMaxX = 0.0f;  // distance from the centre line
  float positionMinY = 0.0f, positionMaxY = 0.0f;  // height
  int32_t stepMin = 1, stepMax = 1;                // z gap between batches
};

}  // namespace Corvel::Application::Generators
