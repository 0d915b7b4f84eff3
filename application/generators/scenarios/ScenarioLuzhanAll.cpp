/*
 * Lays figures with plain motion at positions picked by Draw.
 */
#include "application/generators/scenarios/ScenarioLuzhanAll.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

void ScenarioLuzhanAll::Create() {
  if (!State()) return;
  LayFigure(Draw(), false, Motion::PLAIN);
}

// Draw's -2, 0 and 2 fall inside the first range, so only -4 needs its own lane.
std::vector<Scenario::Lane> ScenarioLuzhanAll::Lanes() const {
  return {{-2.0f, 2.0f}, {-4.0f, -4.0f}};
}

double ScenarioLuzhanAll::Draw() {
  const int32_t a = Math::Random(0, 100);
  if (a <= 25) return Math::Random(-2.0f, 2.0f);
  // For example, 26 gives -4, 71 gives -2, 81 gives 0 and 91 gives 2.
  if (a <= 70) return -4.0;
  if (a <= 80) return -2.0;
  if (a <= 90) return 0.0;
  return 2.0;
}

}  // namespace Corvel::Application::Generators
