#pragma once
// The in-race display. In a normal race: the level label, a progress bar with a sliding marker
// and the player's place with its ordinal suffix; in an endless run (which has no ranking): the
// distance and the best distance. Below them the fly control (the button, and while flying the
// time left with a circular gauge), the fly lesson of the first run (the game at half speed and a
// finger showing the swipe until the player flies; held back while the ball is already flying), and
// the steering hint (a finger sliding sideways) in every race until the player has steered once;
// never both hints at once: the fly lesson puts the steering hint aside until it is over.
//
// Every scene reference may be missing; the screen then skips what it would have done with it.
#include <cstdint>
#include <string>

#include "framework/app/Screen.h"

namespace Corvel::Entities {
class Button;
class Text;
}  // namespace Corvel::Entities

namespace Corvel::Application::Screens {

class Game : public Screen {
 public:
  struct Buttons {
    Corvel::Entities::Button* btnFly = nullptr;
  };
  struct Texts {
    Corvel::Entities::Text* track = nullptr;          // level label, "^1"
    Corvel::Entities::Text* positionValue = nullptr;  // the place, "^1"
    Corvel::Entities::Text* positionIndex = nullptr;  // its suffix, "^1"
    Corvel::Entities::Text* flyTime = nullptr;        // seconds of fly left
  };
  struct Endless {
    Node* componentEndless = nullptr;
    Corvel::Entities::Text* distanceTitle = nullptr;
    Corvel::Entities::Text* distance = nullptr;  // "^1"
    Corvel::Entities::Text* distanceBestT = nullptr;
    Corvel::Entities::Text* distanceBest = nullptr;  // "^1"
  };

  // Where the bar group rests in the menu and slides to when the race starts.
  static constexpr double kProgressMenuY = -20.0;
  static constexpr double kProgressGameY = -30.0;
  // The finger of the fly lesson swipes between these heights.
  static constexpr double kFingerLowY = -143.0;
  static constexpr double kFingerHighY = 220.0;
  // The time scale of the fly lesson.
  static constexpr double kTutorialTimeScale = 0.5;
  // Stored as 1 once the player has steered: the steering hint is not shown again.
  static constexpr const char* kSteered = "game.steered";
  // The finger of the steering hint slides this far to each side.
  static constexpr double kSteerFingerX = 160.0;

  std::string ClassName() const override { return "Game"; }

  bool CustomHide() override;
  void OnHide() override;
  void Tick() override;

  virtual void OnMenu();
  virtual void OnGame();
  // Shows the player's place; `update` is true when it changed (the label then pulses).
  virtual void UpdateRacePosition(bool update);
  // The fly button: in the menu it opens the store's items, in a race it spends a fly.
  virtual void BtnUseFly();
  virtual void StartFly();
  virtual void StopFly();
  // Starts the fly lesson of the first run (the game runs at half speed until the first fly).
  virtual void ShowTutorialFly();
  // Ends the fly lesson.
  virtual void UseFly();
  // The player steered: the steering hint goes for good.
  void OnSteered();

  Node* progress = nullptr;
  Node* progressForeground = nullptr;  // a filled image: the share of the track covered
  Node* progressElement = nullptr;     // the marker riding on the bar
  Node* componentPosition = nullptr;
  Node* tutorialFly = nullptr;
  Node* tutorialFlyFinger = nullptr;
  Node* tutorialSteer = nullptr;        // the steering hint
  Node* tutorialSteerFinger = nullptr;  // its finger
  Node* componentFly = nullptr;
  Node* flyProgress = nullptr;  // a radial filled image: fly time left out of 10 s
  Buttons buttons;
  Texts texts;
  Endless endless;

  bool inFly = false;
  bool isInTutorial = false;
  int32_t position = 0;  // the place last shown

 private:
  // Shows the fly time left and the gauge.
  void UpdateFlyDisplay();
  // Undoes the lesson's slow motion when a run ends (or the menu is laid out) while the lesson is
  // still on screen; the lesson itself is not counted as done.
  void RestoreTimeScale();
  void SetRaceTimeScale(double scale);
  bool slowed_ = false;     // the lesson set the time scale and has not restored it
  bool lessonDue_ = false;  // the fly lesson waits for the ball to land
  void ShowSteerHint();
  void HideSteerHint();
  void HideHints();
};

}  // namespace Corvel::Application::Screens
