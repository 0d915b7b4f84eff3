#include "application/generators/Bot.h"

#include <algorithm>

#include "application/Controller.h"
#include "application/Race.h"
#include "application/entities/Ball.h"
#include "application/generators/FreeSpot.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/Pool.h"

namespace Corvel::Application::Generators {

using namespace Corvel::Helpers;

namespace {

// Half the width (and height) of the room a laid bot needs: its radius and a little.
constexpr float kBallClear = 0.75f;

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
  return Within(kLookAhead) && (race->GetCreate() < race->GetCount() || race->replacements > 0);
}

bool Bot::Room() {
  Race* race = controller->race;
  if (race->GetCreate() < race->GetCount()) return true;
  if (race->replacements <= 0) return false;
  // A replacement for a crashed bot: the race takes one more bot in.
  race->replacements -= 1;
  race->count += 1;
  return true;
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
      // Bots handed back after the field was full are laid where the field's front would be: a
      // next z the camera has since passed moves up to the start of the look-ahead.
      position = std::max(position, CameraZ() + kLookAhead - kTrackSpacing);
      const int32_t k = Corvel::Math::Random(1, 2);
      for (int32_t i = 0; i < k + 1; ++i) {
        const bool room = controller->race->GetCreate() < controller->race->GetCount() ||
                          controller->race->replacements > 0;
        if (room) {
          const float x = Corvel::Math::Random(-4.5f, 4.5f);
          // A bot laid into an obstacle would break at once: that slot stays empty.
          const glm::vec3 half(kBallClear, kBallClear, laidClear);
          if ((!(laidClear > 0.0f) ||
               IsFreeSpot(controller, glm::vec3(x, 0.5f, float(position)), half)) &&
              Room())
            Lay(pool, x, position);
        }
        position += kTrackSpacing;
      }
      break;
    }
    default:
      break;  // nothing is laid and the next z stays where it is
  }
}

}  // namespace Corvel::Application::Generators
