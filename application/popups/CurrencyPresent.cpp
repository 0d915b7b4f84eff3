/*
 * Runs the coin gift from showing to hiding. CustomShow credits and saves the gift first, then
 * starts the effects and, depending on type, either a timed Hide or the two buttons. There are two
 * ways out: CustomHide plays the closing animations and cleans up after a delay, while a watched
 * video closes the popup at once. Both go through OnHide, which switches the buttons off and
 * returns the burst's coins to the pool they share.
 */
#include "application/popups/CurrencyPresent.h"

#include <vector>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/popups/GiftEffects.h"
#include "application/screens/ScreenHelpers.h"
#include "engine/scene/GameObject.h"
#include "framework/Helpers.h"
#include "framework/Math.h"
#include "framework/Pool.h"
#include "framework/audio/Sound.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsEvents.h"

namespace Corvel::Application::Popups {

using namespace Corvel::Helpers;
using namespace GiftEffects;
using Engine::Ease;
using Platform::AdsManager;
using Platform::AnalyticsEvents;

// CustomShow branches on type, so it is set before the base Show. Any number other than 1 or 2
// becomes NONE, which gets neither the buttons nor the timed close.
void CurrencyPresent::Show(int32_t giftType) {
  type = giftType == 1 ? Type::FIRST : giftType == 2 ? Type::SECOND : Type::NONE;
  Corvel::Popups::Popup::Show();
}

bool CurrencyPresent::CustomShow() {
  Create(true);
  OnShow();
  // A flag left set by an earlier showing would make OnAction ignore every press.
  videoPending_ = false;
  FlashIn(background);
  if (texts.currency) texts.currency->SetData(std::vector<int32_t>{kGift});
  Burst();
  if (controller && controller->counter) {
    controller->counter->OnCoin(kGift);
    // The gift is saved at the start, so closing the popup early does not lose it.
    controller->counter->Save();
  }
  if (audio.action) Sound::Play(audio.action, 1.0, 1.0);
  ShineIn(decoration1);
  GlowIn(decoration2);
  if (type == Type::SECOND) {
    Sequence({Delay(this, 2.0), Tweener_Misc::Finish(this, [this] { Hide(); })});
  } else if (type == Type::FIRST) {
    ShowButtons();
  }
  return true;
}

void CurrencyPresent::Burst() {
  Pool* coins = controller ? controller->elements.currency : nullptr;
  if (!coins || !background) return;
  for (int i = 0; i < kBurst; ++i) {
    Node* coin = coins->Create();
    // When the pool gives no coin the burst simply ends with fewer coins.
    if (!coin) return;
    SetParent(coin, background);
    // A reused coin may still carry the tweens, fade and scale of its last flight, so all of them
    // are reset before the new one starts.
    coin->StopTweens();
    SetFade(coin, 1.0);
    SetScale(coin, 0.0);
    SetRotation(coin, 0.0, 0.0, 0.0);
    SetPosition(coin, Math::Random(-400.0f, 400.0f), Math::Random(-600.0f, 600.0f), 0.0);
    // Each coin pops up, waits a moment, then drops away while it fades and goes back to the pool.
    coin->Sequence(
        {Delay(coin, 0.0, 0.1), Curve(Scale(coin, 0.6, 1.0), Ease::OutElastic, 3.0f, 0.0f),
         Delay(coin, 0.0, 0.2), Tweener_Misc::Finish(coin, [coin] {
           // The fade and the fall run side by side for 0.2 s each; only the fade's last step
           // returns the coin, so that happens once.
           coin->Sequence({Curve(Fade(coin, 0.2, 0.0), Ease::InSine),
                           Tweener_Misc::Finish(coin, [coin] { coin->Destroy(true); })});
           coin->Sequence(
               {Curve(MoveBy(coin, 0.2, 0.0, Math::Random(-400.0f, -200.0f)), Ease::InSine)});
         })});
  }
}

void CurrencyPresent::ShowButtons() {
  if (Corvel::Entities::Button* action = buttons.action) {
    action->gameObject()->SetActive(true);
    action->StopTweens();
    SetOpacity(action, 0.0);
    SetScale(action, 1.0);
    // Starts at y 250 and rises by 200, coming to rest at 450 after 1.5 + 0.6 = 2.1 s. The move
    // and the fade are separate sequences so that they overlap.
    SetPosition(action, 0.0, 250.0);
    action->SetInteractions(true);
    action->Sequence(
        {Delay(action, 1.5), Curve(MoveBy(action, 0.6, 0.0, 200.0), Ease::OutElastic)});
    action->Sequence({Delay(action, 1.5), Curve(FadeOpacity(action, 0.6, 1.0), Ease::OutElastic)});
  }
  if (Corvel::Entities::Button* close = buttons.close) {
    close->gameObject()->SetActive(true);
    close->StopTweens();
    SetOpacity(close, 0.0);
    SetScale(close, 1.0);
    SetPosition(close, 0.0, 300.0);
    close->SetInteractions(false);
    close->Sequence({Delay(close, 2.0), Curve(FadeOpacity(close, 0.6, 1.0), Ease::OutElastic),
                     Tweener_Misc::Finish(close, [close] { close->SetInteractions(true); })});
  }
}

void CurrencyPresent::OnAction() {
  // Ignores presses once the popup is closed and while an earlier request is unanswered, so one
  // video cannot be asked for twice.
  if (!states.create || videoPending_) return;
  videoPending_ = true;
  Controller* c = controller;
  // The callback uses this popup's members, so the popup object must still exist when the answer
  // arrives.
  AdsManager::Instance().ShowRewardedVideo([this, c](bool watched) {
    videoPending_ = false;
    // The popup stays open here, and with the pending flag already cleared the player can press
    // the button again.
    if (!watched) {
      if (c) c->ShowMsg(Screens::Word("Reward based video ad is not ready yet"));
      AdsManager::Instance().ReportEvent(
          AnalyticsEvents::VideoEntranceClick(AnalyticsEvents::Entrance::STORE, false));
      return;
    }
    // This path skips CustomHide and its animations, so it has to switch the object off, clear
    // states.create and call OnHide itself.
    gameObject()->SetActive(false);
    states.create = false;
    OnHide();
    if (c && c->counter) {
      // Comes on top of the gift paid on showing: 50 + 50 = 100 coins in total.
      c->counter->OnCoin(kVideoGift);
      c->counter->Save();
    }
    AdsManager::Instance().ReportEvent(AnalyticsEvents::ShopVideoWatched());
    AdsManager::Instance().ReportEvent(
        AnalyticsEvents::VideoEntranceClick(AnalyticsEvents::Entrance::STORE, true));
  });
}

void CurrencyPresent::OnClose() { Hide(); }

bool CurrencyPresent::CustomHide() {
  FlashOut(background);
  ShineOut(decoration1);
  ShrinkOut(decoration2);
  if (Corvel::Entities::Button* close = buttons.close) {
    close->SetInteractions(false);
    if (close->gameObject()->activeInHierarchy()) {
      // Also drops a pending show sequence, whose last step would otherwise turn the button's
      // interactions back on during the exit.
      close->StopTweens();
      close->Sequence({Curve(MoveBy(close, 0.2, 0.0, -100.0), Ease::InElastic)});
      close->Sequence({Curve(FadeOpacity(close, 0.2, 0.0), Ease::InElastic)});
    }
  }
  if (Corvel::Entities::Button* action = buttons.action) {
    action->SetInteractions(false);
    if (action->gameObject()->activeInHierarchy()) {
      action->StopTweens();
      action->Sequence(
          {Delay(action, 0.1), Curve(MoveBy(action, 0.2, 0.0, -100.0), Ease::InElastic)});
      action->Sequence({Delay(action, 0.1), Curve(FadeOpacity(action, 0.2, 0.0), Ease::InElastic)});
    }
  }
  // Cancels the timed close of the second form if it is still waiting, before the cleanup is
  // queued on the same node.
  StopTweens();
  // The slower button exit ends after 0.1 + 0.2 = 0.3 s, so the 0.5 s delay lets both finish
  // before OnHide switches them off.
  Sequence({Delay(this, 0.5), Tweener_Misc::Finish(this, [this] {
              OnHide();
              Destroy(true);
            })});
  return true;
}

void CurrencyPresent::OnHide() {
  Popup::OnHide();
  Screens::SetActive(buttons.action, false);
  Screens::SetActive(buttons.close, false);
  ReturnCoins();
}

// Handles coins whose own flight has not yet returned them. Without a controller, pool or
// background there is nothing to collect.
void CurrencyPresent::ReturnCoins() {
  Pool* coins = controller ? controller->elements.currency : nullptr;
  if (!coins || !background) return;
  // Destroying a pooled node reorders the pool's list: walk a copy.
  const std::vector<Node*> all = coins->GetElements();
  // The pool can also hold coins that are idle or parented elsewhere; only live ones directly
  // under this background are returned.
  for (Node* coin : all)
    if (coin->states.create && coin->gameObject()->parent() == background->gameObject())
      coin->Destroy(true);
}

}  // namespace Corvel::Application::Popups
