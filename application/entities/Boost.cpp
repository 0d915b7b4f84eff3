#include "application/entities/Boost.h"

#include "application/entities/Ball.h"
#include "application/entities/Character.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "framework/audio/Sound.h"

namespace Corvel::Application::Entities {

void Boost::OnTriggerEnterWithBall(Collider* collider, Ball* ball) { Take(collider, ball); }

void Boost::OnTriggerEnterWithCharacter(Collider* collider, Ball* ball) { Take(collider, ball); }

void Boost::Take(Collider* collider, Ball* ball) {
  // A bot's vision box reaching the pad is not the bot itself.
  if (!ball || !collider || collider->isTrigger) return;
  ball->SetBoost();
  if (!ball->gameObject()->GetComponent<Character>()) return;
  // Quickly repeated boosts climb in pitch.
  const double pitch = ball->audio.states.boost.Update(kPitchStep);
  if (ball->audio.boost) Sound::Play(ball->audio.boost, 1.0, pitch);
}

}  // namespace Corvel::Application::Entities
