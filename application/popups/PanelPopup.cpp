/*
 * Showing creates the popup and fills it before the tweens start, so the first visible frame
 * already has its contents. Hiding runs OnHide and Destroy as the last step of the fade, not at
 * once.
 */
#include "application/popups/PanelPopup.h"

#include "engine/tween/Ease.h"
#include "framework/Helpers.h"
#include "framework/entities/Button.h"

namespace Corvel::Application::Popups {

using namespace Corvel::Helpers;

void PanelPopup::SetControls(bool interactable) {
  for (Corvel::Entities::Button* button : controls)
    if (button) button->SetInteractions(interactable);
}

bool PanelPopup::CustomShow() {
  Create(true);
  OnShow();
  Refresh();
  // A fade-out still running must stop here, or its last step would destroy the reopened panel.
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
  SetControls(true);
  return true;
}

bool PanelPopup::CustomHide() {
  SetControls(false);
  StopTweens();
  Sequence({Fade(this, kFade, 0.0), Tweener_Misc::Finish(this, [this] {
              OnHide();
              Destroy(true);
            })});
  return true;
}

}  // namespace Corvel::Application::Popups
