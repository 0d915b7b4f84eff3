#include "application/generators/Dust.h"

#include "application/entities/Character.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/Node.h"
#include "framework/Pool.h"

namespace Corvel::Application::Generators {

using namespace Corvel::Helpers;

void Dust::Reset() { position = LookAhead() + 10.0; }

void Dust::Create() {
  if (!State()) return;
  int32_t n = Corvel::Math::Random(countMin, countMax);
  // More streaks while the player speeds along on a boost.
  if (character && character->GetBoost() > 0.0) n *= 2;
  for (int32_t i = 0; i < n; ++i) {
    Node* mote = pool ? pool->Create() : nullptr;
    if (!mote) break;
    const float x = Corvel::Math::Random(positionMinX, positionMaxX);
    const double side = Corvel::Math::Probably(50.0) ? 1.0 : -1.0;
    const float y = Corvel::Math::Random(positionMinY, positionMaxY);
    SetPosition(mote, side * x, y, float(position));
    ClearTrail(mote);  // no streak from where the mote was last
  }
  position += Corvel::Math::Random(stepMin, stepMax);
}

}  // namespace Corvel::Application::Generators
