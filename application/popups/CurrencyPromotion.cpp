/*
 * Grants a coin amount while playing a timed show. Show stores the amount before the base popup
 * takes over, because CustomShow reads it for both the text and the grant. From then on tween
 * sequences drive everything: the coin's own sequence makes the grant, and the popup's own
 * sequence calls Hide. CustomHide plays the way out and destroys the popup only once that has
 * finished.
 */
#include "application/popups/CurrencyPromotion.h"

#include <vector>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/popups/GiftEffects.h"
#include "engine/scene/GameObject.h"
#include "framework/Helpers.h"
#include "framework/audio/Sound.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::Popups {

using namespace Corvel::Helpers;
using namespace GiftEffects;
using Engine::Ease;

void CurrencyPromotion::Show(int32_t amount) {
  value = amount;
  Corvel::Popups::Popup::Show();
}

bool CurrencyPromotion::CustomShow() {
  Create(true);
  OnShow();
  FlashIn(background);
  if (text) text->SetData(std::vector<int32_t>{value});
  if (Node* coin = currency) {
    coin->gameObject()->SetActive(true);
    coin->StopTweens();
    SetFade(coin, 0.0);
    SetScale(coin, 0.0);
    const int32_t amount = value;
    // Steps in one sequence run in turn: the grant and chime come at 0.5 s, then the coin grows
    // until 1.1 s. The fade below is a second sequence, so it runs alongside.
    coin->Sequence({Delay(coin, kGrantDelay),
                    Tweener_Misc::Finish(coin,
                                         [this, amount] {
                                           if (controller && controller->counter) {
                                             controller->counter->OnCoin(amount);
                                             controller->counter->Save();
                                           }
                                           if (audio.action) Sound::Play(audio.action, 1.0, 1.0);
                                         }),
                    Curve(Scale(coin, 0.6, 1.0), Ease::OutElastic)});
    coin->Sequence({Delay(coin, kGrantDelay), Curve(Fade(coin, 0.6, 1.0), Ease::OutElastic)});
  } else if (controller && controller->counter) {
    // Without a coin picture the amount is granted at once.
    controller->counter->OnCoin(value);
    controller->counter->Save();
  }
  ShineIn(decoration1);
  GlowIn(decoration2);
  Sequence({Delay(this, kShownFor), Tweener_Misc::Finish(this, [this] { Hide(); })});
  return true;
}

bool CurrencyPromotion::CustomHide() {
  FlashOut(background);
  ShineOut(decoration1);
  ShrinkOut(decoration2);
  ShrinkOut(currency);
  // Drops the pending 2 s timer, so a popup hidden early is not hidden a second time.
  StopTweens();
  // 0.5 s is the longest way out: the backdrop waits 0.3 s and fades for 0.2 s, while glow and
  // coin end at 0.4 s.
  Sequence({Delay(this, 0.5), Tweener_Misc::Finish(this, [this] {
              OnHide();
              Destroy(true);
            })});
  return true;
}

}  // namespace Corvel::Application::Popups
