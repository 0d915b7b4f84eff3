#pragma once
// The effect that accompanies the player's ball while it flies; its sound plays when a fly starts.
#include <string>

#include "application/entities/Element.h"

namespace Engine {
class AudioSource;
}

namespace Corvel::Application::Entities {

class BallFly : public Element {
 public:
  std::string ClassName() const override { return "BallFly"; }

  Engine::AudioSource* collision = nullptr;
};

}  // namespace Corvel::Application::Entities
