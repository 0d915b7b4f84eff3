#pragma once
// Rides on a bot's vision child object and hands the trigger contacts of the vision box to the
// bot, which sorts them by the other object's tag like any element's own contacts.
#include <string>

#include "engine/scene/Component.h"

namespace Corvel::Application::Entities {

class Bot;

class BotVision : public Engine::Behaviour {
 public:
  std::string ClassName() const override { return "BotVision"; }
  void OnTriggerEnter(const Engine::Contact& c) override;

  Bot* bot = nullptr;
};

}  // namespace Corvel::Application::Entities
