#include "application/screens/Menu.h"

#include "application/Controller.h"

namespace Corvel::Application::Screens {

void Menu::OnPlay() { controller->ChangeGameType(Controller::GameType::NORMAL); }

void Menu::OnEndless() { controller->ChangeGameType(Controller::GameType::ENDLESS); }

void Menu::OnShop() { controller->ChangeState(Controller::State::STORE, 0); }

void Menu::OnSound() {}
void Menu::OnRate() {}
void Menu::OnTop() {}
void Menu::OnMore() {}
void Menu::OnFacebook() {}
void Menu::UpdateButtonsStates() {}
void Menu::UpdateGameType() {}

}  // namespace Corvel::Application::Screens
