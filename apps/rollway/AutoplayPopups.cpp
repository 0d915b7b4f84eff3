// The built-in player's answers to the daily calendar and to the popups that may open over any
// state: the coin gifts and the leaderboard panel.
#include "application/Controller.h"
#include "application/misc/DisplayPromotionElement.h"
#include "application/popups/CurrencyPresent.h"
#include "application/popups/CurrencyPromotion.h"
#include "application/popups/Leaderboard.h"
#include "application/screens/Promotion.h"
#include "apps/rollway/Autoplay.h"
#include "apps/rollway/ScriptPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/entities/Button.h"
#include "platform/AdsManager.h"

namespace Rollway {
namespace {

using Corvel::Application::Controller;
using Corvel::Application::Popups::CurrencyPresent;

constexpr int kPopupRead = 60;  // frames a popup is looked at before it is answered

bool Shown(const Corvel::Node* node) { return node && node->states.create; }

// Shown, answering and faded in, as a player would see it.
bool Ready(const Corvel::Entities::Button* button) {
  if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable())
    return false;
  const auto* group = button->gameObject()->GetComponent<Engine::CanvasGroup>();
  return !group || group->alpha > 0.9f;
}

}  // namespace

bool Autoplay::Popups(int64_t frame) {
  const Controller::Popups& p = controller_.popups;
  const bool present = Shown(p.present), coins = Shown(p.promotion), board = Shown(p.leaderboard);
  if (!present && !coins && !board) {
    popupSince_ = -1;
    giftVideoTried_ = false;
    return false;
  }
  if (popupSince_ < 0) {
    popupSince_ = frame;
    if (held_) Release();
    swipe_ = 0;
  }
  if (frame - popupSince_ < kPopupRead || frame - lastClick_ < kPopupRead) return true;
  bool clicked = false;
  if (board) {
    clicked =
        ClickObject(scene_, p.leaderboard->close ? p.leaderboard->close->gameObject() : nullptr);
  } else if (present && p.present->type == CurrencyPresent::Type::FIRST) {
    // Fifty more coins for a video, once per gift; then (or when it is not watched) close.
    if (!giftVideoTried_ && Ready(p.present->buttons.action)) {
      clicked = ClickObject(scene_, p.present->buttons.action->gameObject());
      giftVideoTried_ = clicked;
    } else if (Ready(p.present->buttons.close) &&
               !Corvel::Platform::AdsManager::Instance().Pending()) {
      clicked = ClickObject(scene_, p.present->buttons.close->gameObject());
    }
  }
  // The second form of the gift and the coin popup close by themselves.
  if (clicked) lastClick_ = frame;
  return true;
}

bool Autoplay::Calendar() {
  const auto* calendar = controller_.screens.promotion;
  if (!calendar) return false;
  for (const auto* day : calendar->elements) {
    if (day &&
        day->GetState() == Corvel::Application::Misc::DisplayPromotionElement::State::CURRENT)
      return ClickObject(scene_, day->gameObject());
  }
  // Today was claimed: the calendar closes by itself after its reward animation. Nothing was on
  // offer: close it.
  if (calendar->Claimable() || !calendar->buttons.close) return false;
  return ClickObject(scene_, calendar->buttons.close->gameObject());
}

}  // namespace Rollway
