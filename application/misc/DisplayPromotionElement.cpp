/*
 * Runs the button of one calendar day through its looks. OnCreate picks the first state from the
 * day's number against the calendar's, and a click on the current day moves it to COMPLETE once
 * Claim succeeds. ChangeState clears the parts the looks share, then calls the handler that turns
 * on those of the new state.
 */
#include "application/misc/DisplayPromotionElement.h"

#include "application/Counter.h"
#include "application/screens/Promotion.h"
#include "application/screens/ScreenHelpers.h"
#include "framework/Helpers.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::Misc {

using namespace Corvel::Helpers;
using Screens::SetActive;

void DisplayPromotionElement::OnCreate() {
  Button::OnCreate();
  SetScale(this, 1.0);
  // Without a calendar today is 0, so days numbered from 1 come out as NORMAL.
  const int32_t today = calendar ? calendar->GetIndex() : 0;
  if (index == today) {
    // A day already offered before (the calendar shown again the same day) is not offered twice.
    ChangeState(calendar && calendar->Claimable() ? State::CURRENT : State::COMPLETE);
  } else if (index < today) {
    ChangeState(State::COMPLETE);
  } else {
    ChangeState(State::NORMAL);
  }
}

void DisplayPromotionElement::OnDestroy() {
  Button::OnDestroy();
  active = false;
}

// decoration1 is not cleared here, so each look's handler has to set it.
void DisplayPromotionElement::OnStateChanged() {
  StopTweens();
  SetActive(text1, false);
  SetActive(text2, false);
  SetActive(decoration2, false);
  SetActive(complete, false);
}

void DisplayPromotionElement::ChangeState(State s) {
  OnStateChanged();
  // Must come before state is overwritten: OnComplete reads p to tell a fresh claim from a day
  // created as complete.
  p = state;
  state = s;
  switch (s) {
    case State::NORMAL:
      OnNormal();
      break;
    case State::CURRENT:
      OnCurrent();
      break;
    case State::COMPLETE:
      OnComplete();
      break;
    default:
      break;
  }
}

void DisplayPromotionElement::OnNormal() {
  SetInteractions(false);
  SetActive(decoration1, false);
  SetActive(text1, true);
}

void DisplayPromotionElement::OnCurrent() {
  SetInteractions(true);
  SetActive(decoration1, true);
  SetActive(text2, true);
}

void DisplayPromotionElement::OnComplete() {
  SetInteractions(false);
  if (p == State::CURRENT && calendar) calendar->OnComplete();
  SetActive(text1, true);
  SetActive(decoration2, true);
  SetActive(decoration1, false);
  SetActive(complete, true);
}

void DisplayPromotionElement::OnPointerClick() {
  Button::OnPointerClick();
  if (state != State::CURRENT || !calendar) return;
  // A refused claim leaves the day CURRENT, so it can be pressed again.
  if (!calendar->Claim()) return;
  ChangeState(State::COMPLETE);
}

}  // namespace Corvel::Application::Misc
