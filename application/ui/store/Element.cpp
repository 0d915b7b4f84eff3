/*
 * Shows one skin's state in a list row and carries out presses on it. The state lives in the
 * Reference, so a row can be bound to another skin through SetReference and redrawn from it.
 * Changes go through ChangeState, which updates the reference and then redraws; OnAction uses it
 * both to buy a skin and to put on an owned one.
 */
#include "application/ui/store/Element.h"

#include <vector>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Eased.h"
#include "application/entities/Character.h"
#include "application/screens/ScreenHelpers.h"
#include "application/screens/Store.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/Helpers.h"
#include "framework/Storage.h"
#include "framework/audio/Sound.h"
#include "framework/entities/Text.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsEvents.h"

namespace Corvel::Application::UI::Store {

using namespace Corvel::Helpers;
using Screens::SetActive;
using State = Reference::State;

namespace {

Controller* ControllerOf(const Reference* r) {
  return r && r->store ? r->store->controller : nullptr;
}

}  // namespace

void Element::SetReference(Reference* r) {
  reference = r;
  if (element) {
    // A row handed back mid-shake comes out of the pool at rest.
    element->StopTweens();
    SetPosition(element, home);
    if (auto* image = element->gameObject()->GetComponent<Engine::Image>(); image && r)
      image->sprite = r->sprite;
  }
  // Also runs for a null reference: the price tag is then hidden and UpdateState returns early.
  OnStateChanged();
}

void Element::OnStateChanged() {
  // Only OnLocked shows the price again, so a row leaving LOCKED must pass through here;
  // UpdateState alone would leave the tag visible.
  SetActive(actions.price.element, false);
  UpdateState();
}

void Element::UpdateState() {
  if (!reference) return;
  switch (reference->state) {
    case State::NORMAL:
      OnNormal();
      break;
    case State::SELECTED:
      OnSelect();
      break;
    case State::LOCKED:
      OnLocked();
      break;
    default:
      break;
  }
}

void Element::OnNormal() {
  if (element) element->StopTweens();
  SetActive(sel, false);
  SetActive(unSel, true);
  SetActive(hide, false);
}

void Element::OnSelect() {
  SetActive(sel, true);
  SetActive(unSel, false);
  SetActive(hide, false);
}

void Element::OnLocked() {
  SetActive(actions.price.element, true);
  if (actions.price.text && reference)
    actions.price.text->SetData(std::vector<int32_t>{reference->price});
  SetActive(hide, true);
  SetActive(sel, false);
  SetActive(unSel, false);
}

void Element::OnPointerDown() {
  if (reference && reference->state == State::SELECTED && element) element->StopTweens();
}

void Element::OnPointerUp() {
  if (reference && reference->state == State::SELECTED) OnSelect();
}

void Element::ChangeState(State s) {
  // Rows are reset first so that the frame of the skin worn before is redrawn. The nested calls
  // pass NORMAL and so do not enter this branch again. SetState afterwards resets any selected
  // reference that no row holds.
  if (s == State::SELECTED && reference && reference->store) {
    for (Element* row : reference->store->GetElements())
      if (row->reference && row->reference->state == State::SELECTED)
        row->ChangeState(State::NORMAL);
  }
  if (reference) reference->SetState(s, false);
  OnStateChanged();
}

void Element::PutOn() {
  Controller* c = ControllerOf(reference);
  // The controller is reached through reference, so a non-null c also proves that reference can be
  // read.
  if (c && c->character) c->character->ChangeMaterialSprite(reference->body);
  Sound::Play(audio_select);
}

void Element::OnAction() {
  if (!reference) return;
  auto& ads = Platform::AdsManager::Instance();
  // Reported before the state is looked at, so refused presses and presses on the worn skin count
  // too.
  ads.ReportEvent(Platform::AnalyticsEvents::ShopElement(reference->Index));
  Controller* c = ControllerOf(reference);
  switch (reference->state) {
    case State::LOCKED: {
      if (!c || !c->counter) return;
      // Having exactly the price is enough: 100 coins buy a skin that costs 100.
      if (c->counter->values.currency >= reference->price) {
        const int32_t price = reference->price;
        // The skin, the one it replaces and its price reach the disk together.
        Storage::Transaction paid;
        // ChangeState saves the skins and the counter saves the coins; both must stay within the
        // lifetime of `paid`, which ends at the return.
        ChangeState(State::SELECTED);
        PutOn();
        c->counter->OnCoin(-price);
        c->counter->Save();
        return;
      }
      // Refused: the picture shakes sideways and comes to rest where it was.
      if (element) {
        // A second refusal restarts the shake from rest instead of adding to the first.
        element->StopTweens();
        SetPosition(element, home);
        // The moves add up to zero: the offsets from home run 10, -10, 10, 0. Changing one step
        // means rebalancing the others.
        element->Sequence({Eased(MoveBy(element, 0.1, 10.0, 0.0), Engine::Ease::InSine),
                           Eased(MoveBy(element, 0.1, -20.0, 0.0), Engine::Ease::InSine),
                           Eased(MoveBy(element, 0.1, 20.0, 0.0), Engine::Ease::InSine),
                           Eased(MoveBy(element, 0.1, -10.0, 0.0), Engine::Ease::InSine)});
      }
      c->ShowMsg(Screens::Word(Screens::Store::kNotEnough));
      return;
    }
    // An owned skin costs nothing, and ChangeState already saves the choice.
    case State::NORMAL:
      ChangeState(State::SELECTED);
      PutOn();
      return;
    default:
      return;  // already worn, or nothing to do
  }
}

}  // namespace Corvel::Application::UI::Store
