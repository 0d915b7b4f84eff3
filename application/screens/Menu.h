#pragma once
// The main menu. Its controls pick the game type, open the store and reach the platform services;
// a press on the play area itself belongs to the touch control, which starts the race.
#include <string>

#include "framework/app/Screen.h"

namespace Corvel::Application::Screens {

class Menu : public Screen {
 public:
  std::string ClassName() const override { return "Menu"; }

  virtual void OnPlay();
  virtual void OnEndless();
  virtual void OnShop();
  virtual void OnSound();
  virtual void OnRate();
  virtual void OnTop();
  virtual void OnMore();
  virtual void OnFacebook();
  virtual void UpdateButtonsStates();
  virtual void UpdateGameType();
};

}  // namespace Corvel::Application::Screens
