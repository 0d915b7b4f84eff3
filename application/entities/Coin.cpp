#include "application/entities/Coin.h"

#include <cmath>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/entities/Character.h"
#include "application/screens/Task.h"
#include "engine/physics/Collider.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/Pool.h"
#include "framework/audio/Sound.h"

namespace Corvel::Application::Entities {

using namespace Corvel::Helpers;

void Coin::OnCreate() {
  Element::OnCreate();
  inMagnet = false;
  isDied = false;
  counted = false;
  missed = false;
  SetScale(this, 1.0);
  // A steady half turn after half turn, for as long as the coin is on the track.
  Tween spin = RotateBy(this, Corvel::Math::Random(0.1, 0.2), 0.0, 180.0, 0.0);
  if (spin) spin->SetEase(Engine::Ease::Linear);
  Sequence({spin, Loops(this, Tweener_Misc::LoopType::Incremental)});
}

void Coin::Collect() {
  // A coin counts once, whichever comes first: the magnet or the ball's touch.
  if (counted) return;
  counted = true;
  if (controller && controller->counter) {
    controller->counter->OnCoin(1);
    controller->counter->Save();
  }
  if (controller && controller->screens.task) controller->screens.task->CoinTaken();
  if (collision) Sound::Play(this, collision);
}

void Coin::OnTriggerEnterWithCharacter(Collider* collider, Ball*) {
  Collect();
  if (collider && !collider->isTrigger) Destroy(true);
}

void Coin::Tick() {
  Element::Tick();
  if (!states.create || isDied || inMagnet || missed || !controller) return;
  Character* player = controller->character;
  if (!player || !player->states.create) return;
  const glm::vec3 p = GetPosition(player);
  if (GetPositionZ(this) < p.z - kMissedBehind) {
    missed = true;
    Sequence({Scale(this, kMissedTime, 0.0)});
    return;
  }
  if (!(player->flyTime > 0.0f)) return;
  if (std::fabs(GetPositionZ(this) - p.z) > kMagnetReach) return;
  inMagnet = true;
  // The coin jumps ahead of the flying ball and counts at once; the ball may still touch it,
  // which takes it off the track without counting it again.
  Sequence({Move(this, kMagnetTime, p.x, p.y, p.z + kMagnetAhead), Finish(this, [this] {
              if (!isDied) Collect();
            })});
}

void Coin::OnDestroy() {
  Element::OnDestroy();
  isDied = true;
  if (!controller || !controller->elements.coin.destroyDecoration1) return;
  Node* effect = controller->elements.coin.destroyDecoration1->Create();
  if (!effect) return;
  SetPosition(effect, GetPosition(this));
  SetRotation(effect, -90.0, 0.0, 0.0);
  SetScale(effect, 0.0);
  SetFade(effect, 1.0);
  // A ring that widens and fades where the coin was, then goes back to its pool.
  effect->Sequence({Scale(effect, kFadeTime, kFadeScale)});
  effect->Sequence(
      {Fade(effect, kFadeTime, 0.0), Finish(effect, [effect] { effect->Destroy(true); })});
}

}  // namespace Corvel::Application::Entities
