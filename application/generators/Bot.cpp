#include "application/generators/Bot.h"

#include "application/Controller.h"
#include "application/Race.h"
#include "application/entities/Ball.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/Pool.h"

namespace Corvel::Application::Generators {

using namespace Corvel::Helpers;

namespace {

// Takes a bot from the pool, puts it at (x, 0.5, z) and gives it its label and trail.
void Lay(Pool* pool, double x, double z) {
  Node* node = pool ? pool->Create() : nullptr;
  if (!node) return;
  SetPosition(node, x, 0.5, z);
  if (auto* ball = dynamic_cast<Entities::Ball*>(node)) ball->OnActive();
}

}  // namespace

void Bot::Reset() { position = startPositionPadding; }

bool Bot::State() {
  if (!controller || !controller->race) return false;
  Race* race = controller->race;
  return Within(kLookAhead) && race->GetCreate() < race->GetCount();
}

void Bot::Create() {
  if (!State()) return;
  Pool* pool = controller->elements.bot;
  // Under the store or the calendar the track goes on as in the state they were opened from.
  Controller::State state = controller->state;
  if (state == Controller::State::STORE || state == Controller::State::PROMOTION)
    state = controller->p;
  switch (state) {
    case Controller::State::MENU: {
      // The starting grid: one bot per call, alternating sides.
      Lay(pool, direction ? startBallsPosition : -startBallsPosition, position);
      direction = !direction;
      position += startBallsPadding;
      break;
    }
    case Controller::State::GAME:
    case Controller::State::FINISH:
    case Controller::State::REVIVE: {
      const int32_t k = Corvel::Math::Random(1, 2);
      for (int32_t i = 0; i < k + 1; ++i) {
        if (controller->race->GetCreate() < controller->race->GetCount())
          Lay(pool, Corvel::Math::Random(-4.5f, 4.5f), position);
        position += kTrackSpacing;
      }
      break;
    }
    default:
      break;  // nothing is laid and the next z stays where it is
  }
}

}  // namespace Corvel::Application::Generators
