#pragma once
// The base of the game's popups: a framework popup that knows the game's controller.
#include <string>

#include "framework/popups/Popup.h"

namespace Corvel::Application {
class Controller;
}

namespace Corvel::Application::Popups {

class Popup : public Corvel::Popups::Popup {
 public:
  std::string ClassName() const override { return "Corvel.Application.Popups.Popup"; }

  Controller* controller = nullptr;  // set when the scene is built
};

}  // namespace Corvel::Application::Popups
