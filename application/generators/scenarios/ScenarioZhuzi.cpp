/*
 * Lays motionless figures at one of three fixed positions picked by Draw.
 */
#include "application/generators/scenarios/ScenarioZhuzi.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

void ScenarioZhuzi::Create() {
  if (!State()) return;
  LayFigure(Draw(), false, Motion::NONE);
}

// Must list every value Draw can return.
std::vector<Scenario::Lane> ScenarioZhuzi::Lanes() const {
  return {{-4.0f, -4.0f}, {-2.0f, -2.0f}, {0.0f, 0.0f}};
}

double ScenarioZhuzi::Draw() {
  const int32_t a = Math::Random(0, 100);
  // For example, 30 gives -4, 31 gives -2 and 61 gives 0.
  if (a <= 30) return -4.0;
  if (a <= 60) return -2.0;
  return 0.0;
}

}  // namespace Corvel::Application::Generators
