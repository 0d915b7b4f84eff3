#pragma once
// The pause overlay of a race. Pausing stops the game's clock (the time scale goes to 0) and puts
// a dimmed overlay with "PAUSED" over the race; a press anywhere on it, or its play button, goes
// on where the race stopped, with the speed it had (the fly lesson's slow motion included). Its
// home button leaves the race for the menu; the coins taken so far are already banked.
//
// The window pauses the race when it loses focus, Escape and the pad's Start pause it, and a
// second Escape (or the pad's back button) leaves.
#include <string>

#include "framework/app/Screen.h"

namespace Corvel::Application::Screens {

class Pause : public Screen {
 public:
  std::string ClassName() const override { return "Pause"; }

  // Pauses a race in progress; false (and nothing changes) outside a race or when already paused.
  bool PauseGame();
  // Goes on with the race.
  void Resume();
  // Leaves the paused race for the full menu.
  void Leave();
  // Escape or the pad's back button: pauses a running race, leaves a paused one. False when the
  // game is not racing, so the caller's own "back" applies.
  bool Back();
  // Pauses a running race, goes on with a paused one.
  void Toggle();

  bool paused() const { return paused_; }
  // Sets the race's speed (the scene's time scale); while paused it is kept for when the race
  // goes on, so a slow-motion lesson cannot start a paused race moving.
  void SetRaceTimeScale(double scale);

  // A pause outlives no race: should the game leave the race some other way, it goes.
  void Tick() override;

 private:
  bool paused_ = false;
  double timeScale_ = 1.0;  // the speed the race had when it was paused
};

}  // namespace Corvel::Application::Screens
