#pragma once
// The base of the game's screens: a framework screen that knows the game's controller.
#include <string>

#include "framework/screens/Screen.h"

namespace Corvel::Application {
class Controller;
}

namespace Corvel::Application::Screens {

class Screen : public Corvel::Screens::Screen {
 public:
  std::string ClassName() const override { return "Corvel.Application.Screens.Screen"; }

  Controller* controller = nullptr;  // set when the scene is built
};

}  // namespace Corvel::Application::Screens
