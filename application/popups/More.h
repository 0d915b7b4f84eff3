#pragma once
// The settings popup: switches for vibration, sound, music and the ghost of the best run
// (independent of each other, each showing its state on its icon), the game's two social pages, the
// leaderboard and a close control. It shows and hides at once.
#include <string>

#include "application/ui/ControlRow.h"
#include "framework/app/Button.h"
#include "framework/app/Popup.h"

namespace Corvel::Application::Popups {

class More : public Popup {
 public:
  struct Sprites {
    UI::Icon soundEnable, soundDisable, musicEnable, musicDisable, vibrationEnable,
        vibrationDisable;
  };
  struct Buttons {
    UI::Button* vibration = nullptr;
    UI::Button* sound = nullptr;
    UI::Button* music = nullptr;
    UI::Button* ghost = nullptr;
    UI::Button* motion = nullptr;  // less motion (on: calm camera, no swings or flashes)
  };

  std::string ClassName() const override { return "More"; }

  bool CustomShow() override { return false; }
  bool CustomHide() override { return false; }
  // Paints the three switches from their present states.
  void OnShow() override;
  void OnHide() override;
  virtual void OnClose();
  virtual void OnFacebook();
  virtual void OnTwitter();
  virtual void OnServices();
  virtual void OnVibration();
  virtual void OnSound();
  virtual void OnMusic();
  // Shows or hides the ghost of the best run.
  virtual void OnGhost();
  // Less motion on and off (Corvel::Motion).
  virtual void OnMotion();
  virtual void UpdateButtons();
  virtual void UpdateVibration();
  virtual void UpdateSound();
  virtual void UpdateMusic();
  void UpdateGhost();
  void UpdateMotion();

  Sprites sprites;
  Buttons buttons;
  // The social pages and the leaderboard; a page that leads nowhere is left out.
  UI::ControlRow links;
};

}  // namespace Corvel::Application::Popups
