/*
 * Places up to two pooled columns at one shared z, drawing height and side distance separately for
 * each, then steps on by a random gap.
 */
#include "application/generators/Decoration.h"

#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/Node.h"
#include "framework/Pool.h"

namespace Corvel::Application::Generators {

using namespace Corvel::Helpers;

void Decoration::Create() {
  if (!State()) return;
  Pool* themePool = pool ? *pool : nullptr;
  for (const double side : {1.0, -1.0}) {
    Node* column = themePool ? themePool->Create() : nullptr;
    // A missing column skips only its side; position still advances below, which ends the
    // generator's loop.
    if (!column) continue;
    const float height = Corvel::Math::Random(0.1f, 2.0f);
    SetScale(column, 1.0, height, 1.0);
    const float distance = Corvel::Math::Random(12.0f, 17.0f);
    SetPosition(column, side * distance, -4.0, float(position));
  }
  position += Corvel::Math::Random(20.0f, 40.0f);
}

}  // namespace Corvel::Application::Generators
