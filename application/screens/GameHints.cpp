// The race display's hints: steering until the player has steered once, and the fly lesson held
// back while the ball is in the air.
#include "application/Controller.h"
#include "application/entities/Character.h"
#include "application/screens/Game.h"
#include "application/screens/ScreenHelpers.h"
#include "framework/Helpers.h"
#include "framework/Storage.h"

namespace Corvel::Application::Screens {

using namespace Corvel::Helpers;

void Game::ShowSteerHint() {
  // One hint at a time: the fly lesson has the screen while it runs.
  if (!tutorialSteer || Storage::GetInt(kSteered) != 0 || isInTutorial) return;
  SetActive(tutorialSteer, true);
  if (Node* finger = tutorialSteerFinger) {
    finger->StopTweens();
    const double y = GetPositionY(finger);
    SetPosition(finger, -kSteerFingerX, y, 0.0);
    finger->Sequence({Move(finger, 0.9, kSteerFingerX, y, 0.0), Delay(finger, 0.2),
                      Loops(finger, LoopType::Yoyo)});
  }
}

void Game::OnSteered() {
  if (Storage::GetInt(kSteered) == 0) {
    Storage::SetInt(kSteered, 1);
    Storage::Save();
  }
  HideSteerHint();
}

void Game::HideSteerHint() {
  if (tutorialSteerFinger && tutorialSteerFinger->states.create) tutorialSteerFinger->StopTweens();
  SetActive(tutorialSteer, false);
}

void Game::HideHints() {
  lessonDue_ = false;
  HideSteerHint();
}

}  // namespace Corvel::Application::Screens
