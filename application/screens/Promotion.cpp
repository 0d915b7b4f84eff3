#include "application/screens/Promotion.h"

#include "application/Controller.h"
#include "framework/Storage.h"
#include "framework/Times.h"

namespace Corvel::Application::Screens {

bool Promotion::State() { return Times::HoursElapsedSince(kTime, 24); }

int32_t Promotion::GetIndex() { return Storage::GetInt(kIndex); }

void Promotion::OnClick() {}

void Promotion::OnComplete() { OnClose(); }

void Promotion::OnClose() {
  Hide();
  using S = Controller::State;
  const S before = controller->p;
  if (before == S::REVIVE || before == S::GAME) controller->ChangeState(S::FINISH, 0);
  else if (before == S::NONE) controller->ChangeState(S::MENU, 0);
  else controller->ChangeState(S::NONE, 0);
}

}  // namespace Corvel::Application::Screens
