/*
 * Lays one figure without motion per step, at a position that Draw() picks.
 */
#include "application/generators/scenarios/Scenario2.h"

#include "framework/Math.h"

namespace Corvel::Application::Generators {

void Scenario2::Create() {
  if (!State()) return;
  LayFigure(Draw(), TurnsOnTheRight(), Motion::NONE);
}

std::vector<Scenario::Lane> Scenario2::Lanes() const { return {{-4.0f, -2.0f}, {2.0f, 4.0f}}; }

double Scenario2::Draw() {
  // Drawn before the branch is picked, so r uses up a draw even when EitherEdge() decides.
  const double r = Math::Random(2.0f, 4.0f);
  const int32_t a = Math::Random(0, 100);
  if (a <= 20) return -r;
  if (a <= 40) return r;
  return EitherEdge();
}

}  // namespace Corvel::Application::Generators
