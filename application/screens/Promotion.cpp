#include "application/screens/Promotion.h"

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/misc/DisplayPromotionElement.h"
#include "application/screens/ScreenHelpers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/Helpers.h"
#include "framework/Storage.h"
#include "framework/Times.h"
#include "platform/AdsManager.h"

namespace Corvel::Application::Screens {

using namespace Corvel::Helpers;

namespace {

// The panel's swing: an elastic ease without overshoot amplitude, 0.6 s period.
Tween Swing(Tween t) {
  if (t) t->SetEase(Engine::Ease::OutElastic, 0.0f, 0.6f);
  return t;
}

}  // namespace

int32_t Promotion::Reward(int32_t day) {
  static constexpr int32_t kRewards[kDays] = {50, 100, 150, 200, 300, 500, 1000};
  return day >= 1 && day <= kDays ? kRewards[day - 1] : 0;
}

int32_t Promotion::DayOf(int32_t time) {
  const int32_t day = Times::Days(1);
  return time >= 0 ? time / day : -((-time + day - 1) / day);
}

bool Promotion::State() { return DayOf(Times::Now()) > DayOf(Storage::GetInt(kTime)); }

int32_t Promotion::GetIndex() { return index; }

float Promotion::SlideWidth() {
  if (auto* rect = gameObject()->GetComponent<Engine::RectTransform>())
    if (rect->rect().width() > 0.0f) return rect->rect().width();
  return controller->GetWidth();
}

float Promotion::SlideHeight() {
  if (auto* rect = gameObject()->GetComponent<Engine::RectTransform>())
    if (rect->rect().height() > 0.0f) return rect->rect().height();
  return controller->GetHeight();
}

void Promotion::LetPointerThrough(bool through) {
  if (auto* group = gameObject()->GetComponent<Engine::CanvasGroup>())
    group->blocksRaycasts = !through;
}

bool Promotion::CustomShow() {
  closing_ = false;
  LetPointerThrough(false);
  SetFade(this, 1.0);
  Create(true);
  OnShow();
  if (Node* panel = background) {
    panel->gameObject()->SetActive(true);
    panel->StopTweens();
    SetFade(panel, 1.0);
    // From just off the right edge of the canvas, so the panel is unseen before it swings in.
    SetPosition(panel, SlideWidth(), 0.0, 0.0);
    panel->Sequence({Swing(Move(panel, 1.0, 0.0, 0.0, 0.0))});
  }
  return true;
}

void Promotion::OnShow() {
  Screen::OnShow();
  if (ani) {
    ani->gameObject()->SetActive(true);  // the last reward animation switched it off
    ani->SetBool(kAniPlay, false);
  }
  // Nothing is booked here: the day offered only becomes the day reached when it is claimed.
  const int32_t today = DayOf(Times::Now());
  claimable_ = State();
  if (claimable_) {
    const bool broken = today - DayOf(Storage::GetInt(kTime)) >= 2;  // a day went unclaimed
    int32_t next = broken ? 1 : Storage::GetInt(kIndex) + 1;
    // After day 7 the week starts again at day 1.
    if (next > kDays || next < 1) next = 1;
    index = next;
  } else {
    // Today was claimed already: the calendar shows it ticked.
    index = Storage::GetInt(kIndex);
  }
  // The countdown runs to the end of today.
  if (Storage::GetInt(kCvDay) != today * Times::Days(1)) {
    Storage::SetInt(kCvDay, today * Times::Days(1));
    Storage::Save();
  }
  SetActive(buttons.claim, claimable_);
  SetActive(tomorrow, !claimable_);
  for (Misc::DisplayPromotionElement* element : elements)
    if (element) element->Create(true);
}

void Promotion::OnClick() {
  for (Misc::DisplayPromotionElement* element : elements) {
    if (element && element->GetState() == Misc::DisplayPromotionElement::State::CURRENT) {
      element->OnPointerClick();
      return;
    }
  }
}

bool Promotion::Claim() {
  if (!claimable_ || !controller || !controller->counter) return false;
  claimable_ = false;
  // One save for the coins and the booking, so that neither is kept without the other.
  controller->counter->OnCoin(Reward(index));
  Storage::SetInt(kTime, Times::Now());
  Storage::SetInt(kIndex, index);
  controller->counter->Save();
  return true;
}

void Promotion::OnComplete() {
  if (ani) ani->SetBool(kAniPlay, true);
  SetActive(buttons.claim, false);
  SetActive(tomorrow, true);
  Sequence({Delay(this, kRewardTime), Tweener_Misc::Finish(this, [this] {
              if (ani) ani->gameObject()->SetActive(false);
              OnClose();
            })});
}

void Promotion::OnClose() {
  if (!states.create || closing_) return;
  closing_ = true;
  Controller* c = controller;
  Hide([c] {
    using S = Controller::State;
    const S before = c->p;
    // The rating prompt follows a calendar seen from the menu, never one that interrupted a run.
    if (before != S::GAME && before != S::REVIVE) Platform::AdsManager::Instance().ShowAppRate();
    if (before == S::REVIVE || before == S::GAME)
      c->ChangeState(S::FINISH, 0);
    else if (before == S::NONE)
      c->ChangeState(S::MENU, 0);
    else
      c->ChangeState(S::NONE, 0);
  });
}

bool Promotion::CustomHide() {
  // The controller is back in the menu before the panel has left, and the leaving panel keeps
  // no tap from the menu.
  LetPointerThrough(true);
  OnHide();
  Node* panel = background;
  if (!panel || !panel->gameObject()->activeInHierarchy()) {
    Destroy(true);
    return true;
  }
  panel->StopTweens();
  panel->Sequence({Fade(panel, 0.5, 0.0)});
  Sequence({Fade(this, 0.5, 0.0)});  // the shade lifts with the panel
  panel->Sequence({Swing(Move(panel, 1.0, 0.0, SlideHeight(), 0.0)),
                   Tweener_Misc::Finish(panel, [this] { Destroy(true); })});
  return true;
}

void Promotion::OnHide() {
  Screen::OnHide();
  for (Misc::DisplayPromotionElement* element : elements)
    if (element) element->Destroy(true);
}

}  // namespace Corvel::Application::Screens
