#include "application/screens/Game.h"

#include <cstdio>
#include <vector>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Eased.h"
#include "application/Environment.h"
#include "application/LevelData.h"
#include "application/Places.h"
#include "application/Race.h"
#include "application/entities/Character.h"
#include "application/screens/Pause.h"
#include "application/screens/ScreenHelpers.h"
#include "application/screens/Store.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "platform/I18NManager.h"

namespace Corvel::Application::Screens {

using namespace Corvel::Helpers;

namespace {

// A missing label is skipped here, so callers pass their references unchecked.
void Fill(Corvel::Entities::Text* text, int32_t value) {
  if (text) text->SetOne(value);
}

void Fill(Corvel::Entities::Text* text, const std::string& value) {
  if (text) text->SetOne(value);
}

// The group pops in from nothing.
void PopIn(Node* node) {
  if (!node) return;
  SetActive(node, true);
  SetScale(node, 0.0);
  node->Sequence({Eased(Scale(node, 0.2, 1.0), Engine::Ease::OutSine)});
}

}  // namespace

// The fly button shrinks for 0.5 s and the screen waits the same 0.5 s before OnHide and Destroy
// run, so the button is gone before the screen is.
bool Game::CustomHide() {
  HideHints();  // a hint has nothing to say once the race display leaves
  if (Node* fly = buttons.btnFly) fly->Sequence({Scale(fly, 0.5, 0.0)});
  Sequence({Delay(this, 0.5), Tweener_Misc::Finish(this, [this] {
              OnHide();
              Destroy(true);
            })});
  return true;
}

// The time scale belongs to the scene and outlives this screen, so a lesson still running must
// give it back here or the game would stay at half speed.
void Game::OnHide() {
  Screen::OnHide();
  StopFly();
  SetActive(tutorialFly, false);
  RestoreTimeScale();
  HideHints();
}

void Game::OnMenu() {
  StopFly();
  RestoreTimeScale();
  HideHints();
  if (buttons.btnFly) SetScale(buttons.btnFly, 0.0);
  const bool endlessType = controller->gameType == Controller::GameType::ENDLESS;
  SetActive(endless.distance, false);
  SetActive(endless.distanceTitle, false);
  SetActive(endless.distanceBest, false);
  SetActive(endless.distanceBestT, false);
  SetActive(componentPosition, false);
  if (endlessType) {
    SetActive(progress, false);
    SetActive(endless.componentEndless, true);
    return;
  }
  SetActive(endless.componentEndless, false);
  if (texts.track) {
    if (texts.track->states.create) texts.track->StopTweens();
    SetActive(texts.track, true);
    SetFade(texts.track, 1.0);
    Fill(texts.track, controller->counter ? controller->counter->values.track.current + 1 : 1);
    // The daily challenge is the day's track, not a level of the player's.
    if (controller->gameType == Controller::GameType::DAILY)
      texts.track->SetValue(Word("DAILY CHALLENGE"));
  }
  if (progress) {
    progress->StopTweens();
    SetActive(progress, true);
    SetPosition(progress, 0.0, kProgressMenuY, 0.0);
  }
}

void Game::OnGame() {
  isInTutorial = false;
  ShowSteerHint();
  const bool tutorial = controller->levelData && controller->levelData->inTutorial;
  // In a lesson run the button keeps the zero scale OnMenu gave it until ShowTutorialFly brings it
  // in.
  if (buttons.btnFly && !tutorial) buttons.btnFly->Sequence({Scale(buttons.btnFly, 0.5, 1.0)});
  if (controller->gameType == Controller::GameType::ENDLESS) {
    // An endless run has no ranking, so the place stays hidden.
    SetActive(endless.distance, true);
    SetActive(endless.distanceTitle, true);
    Fill(endless.distance, 0);
    SetActive(endless.distanceBestT, true);
    SetActive(endless.distanceBest, true);
    Fill(endless.distanceBest, controller->counter ? controller->counter->values.maxDistance : 0);
    return;
  }
  // The place is filled before it pops in: the race's own rankings come once a second.
  if (controller->race) controller->race->UpdatePositions();
  if (progress) {
    // The place pops in only when the bar has finished sliding; with no bar there is nothing to
    // wait for and it pops in at once.
    progress->Sequence({Eased(Move(progress, 0.5, 0.0, kProgressGameY, 0.0), Engine::Ease::OutSine),
                        Tweener_Misc::Finish(progress, [this] { PopIn(componentPosition); })});
  } else {
    PopIn(componentPosition);
  }
  if (Corvel::Entities::Text* track = texts.track)
    track->Sequence(
        {Fade(track, 0.2, 0.0), Tweener_Misc::Finish(track, [track] { SetActive(track, false); })});
}

void Game::Tick() {
  Screen::Tick();
  // Runs before the character check because UpdateFlyDisplay copes with a missing character by
  // showing 0.
  if (inFly) UpdateFlyDisplay();
  Entities::Character* ball = controller ? controller->character : nullptr;
  if (!ball) return;
  // The lesson put off by ShowTutorialFly is retried here. The flag is cleared first, since that
  // method sets it again if it has to wait once more.
  if (lessonDue_ && !ball->IsInFly()) {
    lessonDue_ = false;
    ShowTutorialFly();
  }
  const float z = GetPositionZ(ball);
  if (controller->gameType == Controller::GameType::ENDLESS) {
    // Distance is counted from z = 10, so a ball at z = 110.4 shows 100.
    Fill(endless.distance, Math::RoundToInt(z - 10.0f));
    return;
  }
  if (!progressForeground || !controller->race) return;
  const double length = controller->race->GetTrackDistance();
  // A track length of 0 gives an empty bar instead of a division by zero.
  SetProgress(progressForeground, length > 0.0 ? z / length : 0.0);
  if (progressElement) {
    const double w = GetWidth(progressForeground);
    const double p = GetProgress(progressForeground);
    // The marker is placed from the bar's centre and travels its width less 22. For a width of
    // 400, progress 0 gives -189, 0.5 gives 0 and 1 gives 189.
    SetPositionX(progressElement, (w - 22.0) * (p - 0.5));
  }
}

void Game::UpdateRacePosition(bool update) {
  const int32_t n = controller->character ? controller->character->GetRacePosition() : 0;
  position = n;
  // The number big, what follows it small beside it; a language that writes something before
  // the number ("第") keeps it with the number.
  const Place place = PlaceOf(n);
  Fill(texts.positionValue, place.Big());
  Fill(texts.positionIndex, place.Small());
  if (!update || !componentPosition) return;
  componentPosition->StopTweens();
  componentPosition->Sequence(
      {Scale(componentPosition, 0.1, 1.1), Scale(componentPosition, 0.2, 1.0)});
}

void Game::BtnUseFly() {
  if (controller->state == Controller::State::MENU) {
    controller->ChangeState(Controller::State::STORE, 0);
    if (controller->screens.store) controller->screens.store->OnTabItem();
    return;
  }
  Counter* counter = controller->counter;
  Entities::Character* ball = controller->character;
  if (!counter || !ball) return;
  if (!counter->CanUseFly()) {
    controller->ShowMsg(
        Platform::I18NManager::Instance().GetValue("Not enough props to buy in the shop"));
    return;
  }
  // A press during a flight leaves before UseFly, so it costs nothing.
  if (ball->IsInFly()) return;
  counter->UseFly();
  // The character takes off before the display starts, because StartFly reads the fly time at
  // once.
  ball->StarFly();
  StartFly();
}

// The first flight during a lesson is what completes it, so UseFly runs before the countdown
// appears.
void Game::StartFly() {
  if (isInTutorial) UseFly();
  inFly = true;
  SetActive(componentFly, true);
  UpdateFlyDisplay();
}

// Stops the display only; the character's own flight is not touched.
void Game::StopFly() {
  inFly = false;
  SetActive(componentFly, false);
}

void Game::UpdateFlyDisplay() {
  const float t = controller && controller->character ? controller->character->getFlyTime() : 0.0f;
  if (texts.flyTime) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", double(t));
    texts.flyTime->SetValue(buffer);
  }
  // The gauge shows the share left: 2.5 s of 10 s fills a quarter.
  if (flyProgress) SetProgress(flyProgress, t / Entities::Character::kFlyTime);
}

void Game::ShowTutorialFly() {
  // A lesson on flying makes no sense in the air: it waits for the ball to come down.
  if (controller && controller->character && controller->character->IsInFly()) {
    lessonDue_ = true;
    return;
  }
  isInTutorial = true;
  HideSteerHint();
  if (gameObject() && gameObject()->scene()) {
    SetRaceTimeScale(kTutorialTimeScale);
    slowed_ = true;
  }
  SetActive(tutorialFly, true);
  if (buttons.btnFly) buttons.btnFly->Sequence({Scale(buttons.btnFly, 0.2, 1.0)});
  if (Node* finger = tutorialFlyFinger) {
    SetActive(finger, true);
    finger->StopTweens();
    const double x = GetPositionX(finger);
    SetPositionY(finger, kFingerLowY);
    finger->Sequence({Delay(finger, 0.5), Move(finger, 0.2, x, kFingerHighY, 0.0),
                      Delay(finger, 0.5), Move(finger, 0.2, x, kFingerLowY, 0.0),
                      Loops(finger, LoopType::Yoyo)});
  }
}

void Game::UseFly() {
  if (controller->levelData) controller->levelData->beginFly = false;
  SetActive(tutorialFly, false);
  SetActive(tutorialFlyFinger, false);
  if (gameObject() && gameObject()->scene()) SetRaceTimeScale(1.0);
  slowed_ = false;
  if (controller->counter) controller->counter->IncTutorial();
  isInTutorial = false;
  if (controller->state == Controller::State::GAME) ShowSteerHint();  // if still not learnt
}

// The pause owns the race's speed while it is shown: a lesson that starts or ends meanwhile
// changes the speed the race goes on with, not the stopped one.
void Game::SetRaceTimeScale(double scale) {
  if (controller && controller->screens.pause) {
    controller->screens.pause->SetRaceTimeScale(scale);
  } else if (gameObject() && gameObject()->scene()) {
    gameObject()->scene()->time().timeScale = scale;
  }
}

void Game::RestoreTimeScale() {
  if (!slowed_) return;
  slowed_ = false;
  isInTutorial = false;
  // The lesson is over for this run (not learnt): without this a revive went on with the lesson
  // pending, every swipe a free fly and the track growing by 40 at each blank step, so the race
  // never reached its finish.
  if (controller && controller->levelData) controller->levelData->beginFly = false;
  SetActive(tutorialFly, false);
  if (gameObject() && gameObject()->scene()) SetRaceTimeScale(1.0);
}

}  // namespace Corvel::Application::Screens
