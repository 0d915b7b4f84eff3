#pragma once
// A ramp tagged "TRAMPOLINE" inside figure templates. A ball that rolls up it is launched into
// the air (the ball keeps its forward speed and its lateral place while on it; its own rules pull
// it down again). The ramp takes the world colour when it appears.
#include <string>

#include "application/entities/Element.h"

namespace Corvel::Application::Entities {

class Trampoline : public Element {
 public:
  std::string ClassName() const override { return "Trampoline"; }

  void OnActivated() override;
};

}  // namespace Corvel::Application::Entities
