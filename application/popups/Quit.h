#pragma once
// "Quit the game?": asked when the player goes back from the menu. Staying closes the panel;
// quitting tells whoever runs the game (the window ends the run). The progress is already saved
// by then: every coin and day is stored when it is booked.
#include <functional>
#include <string>

#include "application/popups/PanelPopup.h"

namespace Corvel::Application::Popups {

class Quit : public PanelPopup {
 public:
  std::string ClassName() const override { return "Quit"; }

  // The stay button, and back while the question is open.
  virtual void OnStay();
  // The quit button: the run ends at the end of this frame.
  virtual void OnQuit();
  bool confirmed() const { return confirmed_; }

  // Told when the player confirmed; set by the program that runs the game.
  std::function<void()> onQuit;

  Corvel::Entities::Button* stay = nullptr;
  Corvel::Entities::Button* quit = nullptr;

 private:
  bool confirmed_ = false;
};

}  // namespace Corvel::Application::Popups
