/*
 * Drops vision contacts while the bot is unset or not created, forwarding the rest.
 */
#include "application/entities/BotVision.h"

#include "application/entities/Bot.h"

namespace Corvel::Application::Entities {

void BotVision::OnTriggerEnter(const Engine::Contact& c) {
  if (bot && bot->states.create) bot->OnZoneEnter(c.other);
}

}  // namespace Corvel::Application::Entities
