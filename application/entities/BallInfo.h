#pragma once
// The rank label shown near a bot ("2nd"), following the ball each frame.
#include <string>

#include "application/entities/Element.h"

namespace Corvel::Entities {
class Text;
}

namespace Corvel::Application::Entities {

class BallInfo : public Element {
 public:
  std::string ClassName() const override { return "BallInfo"; }

  Corvel::Entities::Text* text = nullptr;
};

}  // namespace Corvel::Application::Entities
