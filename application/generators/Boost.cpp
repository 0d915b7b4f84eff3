/*
 * Moves a z cursor along the track and lays at most one pad per Create call. Reset sets the
 * cursor, State checks it against the look-ahead and the end margin, and Create advances it
 * whether or not the spot was free.
 */
#include "application/generators/Boost.h"

#include "application/Controller.h"
#include "application/Race.h"
#include "application/generators/FreeSpot.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/Node.h"
#include "framework/Pool.h"

namespace Corvel::Application::Generators {

using namespace Corvel::Helpers;

void Boost::Reset() { position = LookAhead(); }

bool Boost::State() {
  if (!controller || !controller->race) return false;
  // With a track distance of 1000, a cursor at 899 passes and one at 900 does not.
  return Within(kLookAhead) && position < double(controller->race->GetTrackDistance()) - kEndMargin;
}

void Boost::Create() {
  if (!State()) return;
  const float x = Corvel::Math::Random(-kRangeX, kRangeX);
  const float z = float(position);
  if (!IsFreeSpot(controller, {x, kY, z}, glm::vec3(kHalfExtent))) {
    position += kBlockedStep;
    return;
  }
  Pool* pool = controller->elements.boost.elements;
  if (Node* pad = pool ? pool->Create() : nullptr) SetPosition(pad, x, kY, z);
  // Advances even when the pool yields no pad, so that place stays empty: 120 leads to 170.
  position += kStep;
}

}  // namespace Corvel::Application::Generators
