/*
 * Shows the player's records in a panel that fades and grows in, then fades out and destroys
 * itself. CustomShow fills in the texts before the fade starts, so old numbers are never seen.
 */
#include "application/popups/Leaderboard.h"

#include <vector>

#include "application/Controller.h"
#include "application/Counter.h"
#include "engine/tween/Ease.h"
#include "framework/Helpers.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::Popups {

using namespace Corvel::Helpers;

void Leaderboard::Refresh() {
  const Counter* counter = controller ? controller->counter : nullptr;
  const int32_t best = counter ? counter->values.maxDistance : 0;
  // The track index counts from zero, so index 4 shows as level 5; without a counter the panel
  // shows level 1.
  const int32_t reached = counter ? counter->values.track.current + 1 : 1;
  if (distance) distance->SetData(std::vector<int32_t>{best});
  if (level) level->SetData(std::vector<int32_t>{reached});
}

bool Leaderboard::CustomShow() {
  Create(true);
  OnShow();
  Refresh();
  // Stops a fade-out still running, whose last step would destroy the popup.
  StopTweens();
  SetFade(this, 0.0);
  Sequence({Fade(this, kFade, 1.0)});
  if (Node* box = panel) {
    box->StopTweens();
    SetScale(box, 0.85);
    Tween grow = Scale(box, 0.3, 1.0);
    if (grow) grow->SetEase(Engine::Ease::OutBack);
    box->Sequence({grow});
  }
  if (close) close->SetInteractions(true);
  return true;
}

void Leaderboard::OnClose() { Hide(); }

bool Leaderboard::CustomHide() {
  // Blocks further presses during the 0.2 s fade, which would otherwise call Hide again.
  if (close) close->SetInteractions(false);
  StopTweens();
  Sequence({Fade(this, kFade, 0.0), Tweener_Misc::Finish(this, [this] {
              OnHide();
              Destroy(true);
            })});
  return true;
}

}  // namespace Corvel::Application::Popups
