#pragma once
// A roadside sign inside other templates: its renderer's material takes the world colour when it
// appears (without the node's activation hook).
#include <string>

#include "application/entities/Element.h"

namespace Corvel::Application::Entities {

class LuPai : public Element {
 public:
  std::string ClassName() const override { return "LuPai"; }

  void OnActivated() override;
};

}  // namespace Corvel::Application::Entities
