#pragma once
// The revive offer after a crash: pay coins, watch a video, or give up.
#include <string>

#include "framework/app/Screen.h"

namespace Corvel::Application::Screens {

class Revive : public Screen {
 public:
  std::string ClassName() const override { return "Revive"; }

  virtual void OnAction();
  virtual void OnBuy();
  // Gives up: the run ends.
  virtual void OnClose();
};

}  // namespace Corvel::Application::Screens
