#pragma once
// The message banner for refusals and notices.
#include <string>

#include "framework/app/Screen.h"

namespace Corvel::Application::Screens {

class Msg : public Screen {
 public:
  std::string ClassName() const override { return "Msg"; }

  // Shows the banner with `msg`.
  virtual void ShowMsg(const std::string& msg);

  std::string msg;  // the text last shown
};

}  // namespace Corvel::Application::Screens
