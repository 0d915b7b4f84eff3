#include "application/screens/Finish.h"

#include "application/Controller.h"

namespace Corvel::Application::Screens {

void Finish::OnBtnStart() {
  controller->needShowMenu = false;
  controller->ChangeState(Controller::State::MENU, 0);
  Hide();
}

void Finish::OnRestart() { OnBtnStart(); }

void Finish::OnHome() {
  controller->needShowMenu = true;
  controller->ChangeState(Controller::State::MENU, 0);
  Hide();
}

void Finish::OnStore() { controller->ChangeState(Controller::State::STORE, 0); }

void Finish::OnVideo() {}
void Finish::OnRate() {}
void Finish::OnMore() {}
void Finish::OnSound() {}
void Finish::OnFacebook() {}
void Finish::OnTop() {}

}  // namespace Corvel::Application::Screens
