#pragma once
// The rank label shown near a bot ("2nd"), following the ball each frame.
#include <string>

#include "application/entities/Element.h"

namespace Corvel::Entities {
class Text;
}
namespace Engine {
class TextMesh;
}

namespace Corvel::Application::Entities {

class BallInfo : public Element {
 public:
  std::string ClassName() const override { return "BallInfo"; }

  Corvel::Entities::Text* text = nullptr;
  Engine::TextMesh* mesh = nullptr;  // the label drawn
};

}  // namespace Corvel::Application::Entities
