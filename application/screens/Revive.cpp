#include "application/screens/Revive.h"

#include "application/Controller.h"

namespace Corvel::Application::Screens {

void Revive::OnAction() {}

void Revive::OnBuy() {}

void Revive::OnClose() {
  Hide();
  controller->ChangeState(Controller::State::FINISH, 0);
}

}  // namespace Corvel::Application::Screens
