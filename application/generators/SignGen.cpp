/*
 * Each call tries one spot at position: a free one gets the posts and the label, a blocked one
 * only moves position on, and a later generator pass tries again. A single label serves all signs,
 * so each new sign takes it from the one before.
 */
#include "application/generators/SignGen.h"

#include <vector>

#include "application/Controller.h"
#include "application/entities/Character.h"
#include "application/generators/FreeSpot.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/Node.h"
#include "framework/Pool.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::Generators {

using namespace Corvel::Helpers;

void SignGen::Reset() {
  position = 0.0;
  active = controller && controller->gameType == Controller::GameType::ENDLESS;
  // The label of the last run's sign would otherwise hang over the new road.
  if (controller && controller->elements.mileText) controller->elements.mileText->Destroy(false);
}

void SignGen::Create() {
  if (!State()) return;
  const float z = float(position);
  if (!IsFreeSpot(controller, {0.0f, 0.0f, z}, {4.0f, 3.0f, 10.0f})) {
    // The shift carries over: a sign moved from 2000 to 2010 puts the next attempt at 4010.
    position += kBlockedStep;
    return;
  }
  Pool* pool = controller->elements.mileSign;
  for (const float x : kPosts)
    if (Node* post = pool ? pool->Create() : nullptr) SetPosition(post, x, kPostY, z);
  if (Corvel::Entities::Text* label = controller->elements.mileText) {
    label->Create(false);
    SetPosition(label, 0.0, kLabelY, z + float(kLabelAhead));
    const float playerZ = controller->character ? GetPositionZ(controller->character) : 0.0f;
    // Rounds the player's z to the nearest multiple of 2000, so a shifted sign still shows a round
    // number: at z = 1860, 0.93 rounds to 1 and the label reads 2000.
    const int32_t reached = int32_t(kSpacing) * Corvel::Math::RoundToInt(
                                                    Corvel::Math::Round(playerZ / float(kSpacing)));
    label->SetOne(reached);
  }
  position += kSpacing;
}

}  // namespace Corvel::Application::Generators
