#pragma once
// The in-race display: place, progress, fly control and the fly lesson of the first run. For now
// it keeps the display's state (place shown, fly shown, lesson running) without drawing it.
#include <cstdint>
#include <string>

#include "framework/app/Screen.h"

namespace Corvel::Application::Screens {

class Game : public Screen {
 public:
  std::string ClassName() const override { return "Game"; }

  virtual void OnMenu();
  virtual void OnGame();
  // Shows the player's place; `update` is true when it changed.
  virtual void UpdateRacePosition(bool update);
  // The fly button: in the menu it opens the store's items, in a race it spends a fly.
  virtual void BtnUseFly();
  virtual void StartFly();
  virtual void StopFly();
  // Starts the fly lesson of the first run (the game runs at half speed until the first fly).
  virtual void ShowTutorialFly();
  // Ends the fly lesson.
  virtual void UseFly();

  bool inFly = false;
  bool isInTutorial = false;
  int32_t position = 0;  // the place last shown
};

}  // namespace Corvel::Application::Screens
