#pragma once
// The game's button: a framework button with an icon node, whose sprite the settings popup swaps
// to show the state of a switch.
#include <string>

#include "framework/entities/Button.h"

namespace Corvel::Application::UI {

class Button : public Corvel::Entities::Button {
 public:
  std::string ClassName() const override { return "Corvel.Application.UI.Button"; }

  Node* icon = nullptr;  // set when the scene is built
};

}  // namespace Corvel::Application::UI
