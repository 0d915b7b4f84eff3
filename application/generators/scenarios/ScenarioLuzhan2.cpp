/*
 * Lays motionless figures at one of three fixed positions picked by Draw.
 */
#include "application/generators/scenarios/ScenarioLuzhan2.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

void ScenarioLuzhan2::Create() {
  if (!State()) return;
  LayFigure(Draw(), false, Motion::NONE);
}

// Lists the same three values Draw can return; change both together.
std::vector<Scenario::Lane> ScenarioLuzhan2::Lanes() const {
  return {{-4.0f, -4.0f}, {-2.0f, -2.0f}, {0.0f, 0.0f}};
}

double ScenarioLuzhan2::Draw() {
  const int32_t a = Math::Random(0, 100);
  // For example, 25 gives -4, 26 gives -2 and 51 gives 0.
  if (a <= 25) return -4.0;
  if (a <= 50) return -2.0;
  return 0.0;
}

}  // namespace Corvel::Application::Generators
