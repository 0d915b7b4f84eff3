/*
 * Puts at most one pooled coin per step at a random x within 4.5 of the middle, then moves on by
 * 10 even when no coin came, which leaves a gap.
 */
#include "application/generators/scenarios/Scenario1A.h"

#include "application/entities/Element.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/Pool.h"

namespace Corvel::Application::Generators {

using namespace Corvel::Helpers;

void Scenario1A::Create() {
  if (!State()) return;
  if (Pool* pool = coins ? *coins : nullptr) {
    if (Node* coin = pool->Create()) {
      SetPosition(coin, Math::Random(-kHalfWidth, kHalfWidth), kHeight, position);
      if (auto* element = dynamic_cast<Entities::Element*>(coin)) element->OnActive();
    }
  }
  Advance(kSpacing);
}

}  // namespace Corvel::Application::Generators
