/*
 * Turns the player's touch into a gift: sound and burst come first, then a single draw decides
 * between the free fly and the coins.
 */
#include "application/entities/MileSign.h"

#include "application/entities/Character.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "framework/Math.h"
#include "framework/audio/Sound.h"

namespace Corvel::Application::Entities {

void MileSign::OnCreate() {
  Element::OnCreate();
  inMagnet = false;
  isDied = false;
}

void MileSign::OnDestroy() {
  Element::OnDestroy();
  isDied = true;
}

void MileSign::OnTriggerEnterWithCharacter(Collider* collider, Ball* ball) {
  if (collision) Sound::Play(this, collision);
  auto* player = ball ? ball->gameObject()->GetComponent<Character>() : nullptr;
  if (player) player->playBombPs();
  // One gift: a free fly (no fly item spent) or a few coins shortly after.
  if (Corvel::Math::Probably(kFlyChance)) {
    if (player) player->StarFly();
  } else if (giveCoins_) {
    // Reached on the other 70 % of draws, and only when a callback was supplied; an empty one
    // gives no coins.
    giveCoins_(kGiftCoins);
  }
  if (collider && !collider->isTrigger) Destroy(true);
}

}  // namespace Corvel::Application::Entities
