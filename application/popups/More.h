#pragma once
// The more-options popup: social pages, leaderboard and the three switches.
#include <string>

#include "framework/app/Popup.h"

namespace Corvel::Application::Popups {

class More : public Popup {
 public:
  std::string ClassName() const override { return "More"; }

  virtual void OnClose();
  virtual void OnFacebook();
  virtual void OnTwitter();
  virtual void OnServices();
  virtual void OnVibration();
  virtual void OnSound();
  virtual void OnMusic();
};

}  // namespace Corvel::Application::Popups
