#pragma once
// A shield effect element. No ball rule uses it yet.
#include <string>

#include "application/entities/Element.h"

namespace Engine {
class AudioSource;
}

namespace Corvel::Application::Entities {

class BallShield : public Element {
 public:
  std::string ClassName() const override { return "BallShield"; }

  Corvel::Node* shield = nullptr;
  Engine::AudioSource* collision = nullptr;
};

}  // namespace Corvel::Application::Entities
