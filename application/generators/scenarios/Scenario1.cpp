/*
 * Each step draws x from -4 to 4 and lays one unturned figure there, without motion.
 */
#include "application/generators/scenarios/Scenario1.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

void Scenario1::Create() {
  if (!State()) return;
  LayFigure(Math::Random(-4.0f, 4.0f), false, Motion::NONE);
}

// Must span the same range as the draw in Create.
std::vector<Scenario::Lane> Scenario1::Lanes() const { return {{-4.0f, 4.0f}}; }

}  // namespace Corvel::Application::Generators
