#include "application/screens/Game.h"

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/LevelData.h"
#include "application/screens/Store.h"

namespace Corvel::Application::Screens {

void Game::OnMenu() { StopFly(); }

void Game::OnGame() {}

void Game::UpdateRacePosition(bool) {}

void Game::BtnUseFly() {
  if (controller->state == Controller::State::MENU) {
    controller->ChangeState(Controller::State::STORE, 0);
    if (controller->screens.store) controller->screens.store->OnTabItem();
  }
}

void Game::StartFly() {
  if (isInTutorial) UseFly();
  inFly = true;
}

void Game::StopFly() { inFly = false; }

void Game::ShowTutorialFly() { isInTutorial = true; }

void Game::UseFly() {
  if (controller->levelData) controller->levelData->beginFly = false;
  if (controller->counter) controller->counter->IncTutorial();
  isInTutorial = false;
}

}  // namespace Corvel::Application::Screens
