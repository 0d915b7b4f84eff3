#pragma once
// The shield around the player's ball: a glassy bubble that follows the ball while the player has
// shields in stock. A crash into an obstacle spends one shield instead of the ball: the bubble
// flashes, its sound plays, and the ball passes through for a moment.
#include <string>

#include "application/entities/Element.h"

namespace Engine {
class AudioSource;
}

namespace Corvel::Application::Entities {

class BallShield : public Element {
 public:
  std::string ClassName() const override { return "BallShield"; }

  // The bubble's own node, flashed when a shield is spent.
  Corvel::Node* shield = nullptr;
  Engine::AudioSource* collision = nullptr;
};

}  // namespace Corvel::Application::Entities
