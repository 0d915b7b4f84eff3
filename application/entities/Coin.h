#pragma once
// A coin on the track, tagged "COIN". Its pick-up rules join it with the other pick-ups.
#include <string>

#include "application/entities/Element.h"

namespace Engine {
class AudioSource;
}

namespace Corvel::Application::Entities {

class Coin : public Element {
 public:
  std::string ClassName() const override { return "Coin"; }

  Engine::AudioSource* collision = nullptr;  // the pick-up sound
  bool inMagnet = false;                     // drawn towards the flying player's ball
  bool isDied = false;                       // destroyed since its creation
};

}  // namespace Corvel::Application::Entities
