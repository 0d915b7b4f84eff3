/*
 * Pays out coins after a delay while an animation plays, and gives each taken coin a bump and a
 * sparkle.
 */
#include "application/screens/Task.h"

#include "application/Counter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "framework/Helpers.h"
#include "framework/audio/Sound.h"

namespace Corvel::Application::Screens {

using namespace Corvel::Helpers;

void Task::AddCoinAni(int32_t num) {
  if (ani) ani->SetBool(kAniPlay, true);
  // Overlapping grants share one animation: after calls for 10 and 20 the sum is 30, the first
  // payout leaves 20, and only the second reaches 0 and stops it.
  pendingCoins += num;
  Sequence({Delay(this, kGrantDelay), Tweener_Misc::Finish(this, [this, num] {
              Sound::Play(coinSound);
              pendingCoins -= num;
              if (counter_) {
                counter_->OnCoin(num);
                counter_->Save();
              }
              if (ani && pendingCoins == 0) ani->SetBool(kAniPlay, false);
            })});
}

void Task::CoinTaken() {
  if (Node* group = coins) {
    group->StopTweens();
    group->Sequence({Scale(group, bumpTime * 0.4, bumpScale), Scale(group, bumpTime * 0.6, 1.0)});
  }
  if (Node* star = sparkle) {
    // Ends an earlier sparkle first, or its finish step would hide the star in the middle of the
    // new one.
    if (star->states.create) star->StopTweens();
    star->gameObject()->SetActive(true);
    SetScale(star, 0.3);
    SetFade(star, 1.0);
    star->Sequence({Scale(star, sparkleTime, sparkleScale)});
    // Runs beside the scaling: the fade waits 40% of sparkleTime and takes the other 60%, so both
    // end together.
    star->Sequence({Delay(star, sparkleTime * 0.4), Fade(star, sparkleTime * 0.6, 0.0),
                    Tweener_Misc::Finish(star, [star] { star->gameObject()->SetActive(false); })});
  }
}

}  // namespace Corvel::Application::Screens
