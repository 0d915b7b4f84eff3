#include "application/Race.h"

#include <algorithm>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/daily/Daily.h"
#include "application/entities/Ball.h"
#include "application/entities/Character.h"
#include "framework/Helpers.h"
#include "framework/Pool.h"

namespace Corvel::Application {

using Corvel::Node_Position::GetPositionZ;

void Race::OnMenu() {
  const bool endless = controller->gameType == Controller::GameType::ENDLESS;
  track = controller->counter->values.track.current + 1;
  // The daily challenge races the size of its fixed level.
  if (controller->gameType == Controller::GameType::DAILY && controller->daily)
    track = controller->daily->level + 1;
  if (endless) {
    track = 241;
    count = 496;
  } else {
    count = 2 * track + 14;
  }
  create = 0;
  destroy = 0;
  replacements = 0;
  distance = 80 * count + 1000;
  updateInv = 0;
  if (endless) distance = 1000 * count + 2500;
}

void Race::OnBallCreate() { create += 1; }

void Race::OnBallDestroy(bool reset) {
  if (reset)
    destroy += 1;
  else
    create -= 1;
}

int32_t Race::GetTrack() { return track; }
int32_t Race::GetCount() { return count; }
int32_t Race::GetCreate() { return create; }
int32_t Race::GetDestroy() { return destroy; }
int32_t Race::GetTrackDistance() { return distance; }

void Race::UpdateFinish() { UpdatePositions(); }

void Race::UpdateGame() {
  updateInv += 1;
  if (updateInv >= 60) {
    UpdatePositions();
    updateInv = 0;
  }
}

void Race::UpdateRevive() { UpdatePositions(); }

void Race::UpdatePositions() {
  if (!controller || controller->gameType == Controller::GameType::ENDLESS) return;
  Entities::Character* player = controller->character;
  if (!player || !player->states.create) return;

  // Every bot in play is ranked by where it is, however far behind; the bots not yet in play
  // (still to be laid ahead, or handed back from beyond the look-ahead) are the ones ahead of
  // every listed ball.
  elements.clear();
  elements.push_back(player);
  if (Pool* bots = controller->elements.bot) {
    for (Node* node : bots->GetElements()) {
      auto* bot = dynamic_cast<Entities::Ball*>(node);
      if (bot && bot->states.create) elements.push_back(bot);
    }
  }
  // Nearest the start first, ties in list order. An insertion sort: the order barely changes
  // from one frame to the next, and it needs no scratch memory (a stable sort asks for some).
  for (size_t i = 1; i < elements.size(); ++i) {
    Entities::Ball* moving = elements[i];
    const float z = GetPositionZ(moving);
    size_t j = i;
    for (; j > 0 && z < GetPositionZ(elements[j - 1]); --j) elements[j] = elements[j - 1];
    elements[j] = moving;
  }
  int32_t n = count - destroy + 1;
  for (Entities::Ball* ball : elements) ball->UpdateInfo(n--);
}

void Race::AddTutorialDistance(int32_t dis) { distance += dis; }

}  // namespace Corvel::Application
