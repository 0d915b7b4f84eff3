#include "application/screens/Promotion.h"

#include "application/Controller.h"
#include "application/misc/DisplayPromotionElement.h"
#include "application/screens/ScreenHelpers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Animator.h"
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

bool Promotion::State() { return Times::HoursElapsedSince(kTime, 24); }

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

bool Promotion::CustomShow() {
  closing_ = false;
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
  claimable_ = false;
  if (Times::HoursElapsedSince(kTime, 24)) {
    const bool broken = Times::HoursElapsedSince(kTime, 48);
    const int32_t now = Times::Now();
    Storage::SetInt(kTime, now);
    // Today's promotion day starts now; the countdown shows what is left of it.
    Storage::SetInt(kCvDay, now);
    int32_t next = broken ? 1 : Storage::GetInt(kIndex) + 1;
    // After day 7 the week starts again, and day 1 is what is stored, so the visit after it
    // offers day 2.
    if (next > kDays || next < 1) next = 1;
    index = next;
    Storage::SetInt(kIndex, next);
    Storage::Save();
    claimable_ = true;
  } else {
    // Not a new day (the calendar was already offered today): the day is shown, not offered.
    index = Storage::GetInt(kIndex);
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
  // The controller is back in the menu before the panel has left.
  OnHide();
  Node* panel = background;
  if (!panel || !panel->gameObject()->activeInHierarchy()) {
    Destroy(true);
    return true;
  }
  panel->StopTweens();
  panel->Sequence({Fade(panel, 0.5, 0.0)});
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
