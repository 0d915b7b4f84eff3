#pragma once
// A track piece tagged "TRAMPOLINE". Balls carry the rules for touching it; the piece's own rules
// (colouring, pick-up effects) join it with the obstacles and pick-ups of the track.
#include <string>

#include "application/entities/Element.h"

namespace Corvel::Application::Entities {

class Trampoline : public Element {
 public:
  std::string ClassName() const override { return "Trampoline"; }
};

}  // namespace Corvel::Application::Entities
