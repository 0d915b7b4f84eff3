#pragma once
// The streak a ball leaves on the ground: an element whose object carries a trail renderer. The
// ball drags it along and lets go of it when it jumps or is destroyed.
#include <string>

#include "application/entities/Element.h"

namespace Corvel::Application::Entities {

class BallTrail : public Element {
 public:
  std::string ClassName() const override { return "BallTrail"; }
};

}  // namespace Corvel::Application::Entities
