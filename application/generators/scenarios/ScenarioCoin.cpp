/*
 * Lays one coin per step at the level's lateral position, or at x = 0 without level data. The step
 * advances by 10 even if no coin could be had, so the spacing of later coins stays the same.
 */
#include "application/generators/scenarios/ScenarioCoin.h"

#include "application/Controller.h"
#include "application/LevelData.h"
#include "application/entities/Element.h"
#include "framework/Helpers.h"
#include "framework/Pool.h"

namespace Corvel::Application::Generators {

using namespace Corvel::Helpers;

void ScenarioCoin::Create() {
  if (!State()) return;
  const double x = controller->levelData ? controller->levelData->coinPosX : 0.0;
  if (Pool* pool = coins ? *coins : nullptr) {
    if (Node* coin = pool->Create()) {
      SetPosition(coin, x, kHeight, position);
      if (auto* element = dynamic_cast<Entities::Element*>(coin)) element->OnActive();
    }
  }
  Advance(kSpacing);
}

}  // namespace Corvel::Application::Generators
