#pragma once
// A ramp tagged "TRAMPOLINE" inside figure templates. A ball that rolls up it is launched into
// the air (the ball keeps its forward speed and its lateral place while on it; its own rules pull
// it down again). The ramp takes the world colour when it appears.
#include <string>

#include "application/entities/Element.h"

namespace Corvel::Application {
class Environment;
}

namespace Corvel::Application::Entities {

class Trampoline : public Element {
 public:
  // `world`: the environment whose colour it takes (none: it keeps its own).
  explicit Trampoline(Environment* world = nullptr) : world_(world) {}

  std::string ClassName() const override { return "Trampoline"; }

  void OnActivated() override;

 protected:
  Environment* world_;
};

}  // namespace Corvel::Application::Entities
