/*
 * Each pass places at most one pooled coin, then moves position on even when the pool gives none,
 * so the generator's loop can end.
 */
#include "application/generators/CoinsGen.h"

#include "application/generators/FreeSpot.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/Node.h"
#include "framework/Pool.h"

namespace Corvel::Application::Generators {

using namespace Corvel::Helpers;

void CoinsGen::Create() {
  if (!State()) return;
  const float x = Corvel::Math::Random(-kRangeX, kRangeX);
  const float z = float(position);
  // The box reaches 3 each way: x = 4 tests 1 to 7.
  if (!IsFreeSpot(controller, {x, 0.0f, z}, glm::vec3(kHalfExtent))) {
    position += kBlockedStep;
    return;
  }
  if (Node* coin = pool ? pool->Create() : nullptr) SetPosition(coin, x, 0.0, z);
  position += kStep;
}

}  // namespace Corvel::Application::Generators
