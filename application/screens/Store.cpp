#include "application/screens/Store.h"

#include "application/Controller.h"

namespace Corvel::Application::Screens {

Store* Store::instance = nullptr;

void Store::OnBack() {
  Hide();
  controller->ChangeState(Controller::State::NONE, 0);
}

void Store::OnTabStore() { storeTab = StoreTab::STORE; }
void Store::OnTabItem() { storeTab = StoreTab::ITEM; }
void Store::OnTabBall() { storeTab = StoreTab::BALL; }
void Store::OnVideo() {}
void Store::OnBuyShield() {}
void Store::OnBuyFly() {}
void Store::OnFreeFly() {}
void Store::Reset() {}

UI::Store::Reference* Store::GetReferenceByState(int32_t) { return nullptr; }

void Store::ShowItems() {
  Show();
  OnTabItem();
}

}  // namespace Corvel::Application::Screens
