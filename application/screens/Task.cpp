#include "application/screens/Task.h"

#include "application/Controller.h"
#include "application/Counter.h"
#include "engine/ui/Animator.h"
#include "framework/Helpers.h"
#include "framework/audio/Sound.h"

namespace Corvel::Application::Screens {

using namespace Corvel::Helpers;

void Task::AddCoinAni(int32_t num) {
  if (ani) ani->SetBool(kAniPlay, true);
  pendingCoins += num;
  Sequence({Delay(this, kGrantDelay), Tweener_Misc::Finish(this, [this, num] {
              Sound::Play(coinSound);
              pendingCoins -= num;
              if (controller && controller->counter) {
                controller->counter->OnCoin(num);
                controller->counter->Save();
              }
              if (ani && pendingCoins == 0) ani->SetBool(kAniPlay, false);
            })});
}

}  // namespace Corvel::Application::Screens
