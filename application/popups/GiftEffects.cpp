/*
 * Builds the tweens that bring the backdrop, shine and glow of a gift popup in and out. The
 * entrances activate the node, stop its running tweens and set the starting values before queueing
 * new ones, so a popup shown again halfway through its way out starts afresh. The exits skip an
 * inactive node and leave the others active at opacity 0.
 */
#include "application/popups/GiftEffects.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Helpers.h"
#include "framework/Motion.h"
#include "framework/Node.h"

namespace Corvel::Application::Popups::GiftEffects {

using namespace Corvel::Helpers;
using Engine::Ease;

void SetOpacity(Node* node, double alpha) {
  if (auto* group = node->gameObject()->GetComponent<Engine::CanvasGroup>())
    SetFade(node, group, alpha);
  else
    SetFade(node, alpha);
}

Tween FadeOpacity(Node* node, double time, double alpha) {
  if (auto* group = node->gameObject()->GetComponent<Engine::CanvasGroup>())
    return Fade(node, group, time, alpha);
  return Fade(node, time, alpha);
}

Tween Curve(Tween t, Ease ease, float amplitude, float period) {
  if (t) t->SetEase(ease, amplitude, period);
  return t;
}

void FlashIn(Node* background) {
  if (!background) return;
  background->gameObject()->SetActive(true);
  background->StopTweens();
  // With less motion the backdrop comes in dark at once, without the white flash.
  const double from = Motion::Less() ? 0.12 : 1.0;
  // With less motion the start already equals the tween's target of 0.12, so the same sequence
  // runs without a visible change.
  SetColor(background, from, from, from, 1.0);
  background->Sequence(
      {Delay(background, 0.05), Tweener_Color::Color(background, 0.3, 0.12, 0.12, 0.12, 1.0)});
}

void ShineIn(Node* shine) {
  if (!shine) return;
  shine->gameObject()->SetActive(true);
  shine->StopTweens();
  SetFade(shine, 0.0);
  SetScale(shine, 0.0);
  // The endless turn stops at whatever angle it had reached, so the next showing has to reset it.
  SetRotation(shine, 0.0, 0.0, 0.0);
  // Fade and scale get a sequence each so that they run together; in a single one the growth would
  // wait for the fade.
  shine->Sequence({Delay(shine, 0.3), Curve(Fade(shine, 0.6, 0.4), Ease::OutElastic)});
  shine->Sequence({Delay(shine, 0.3), Curve(Scale(shine, 0.6, 1.0), Ease::OutElastic)});
  // Each round adds 10 degrees to where the last one ended, a full turn in 36 s, and the linear
  // ease keeps the speed even across rounds.
  shine->Sequence({Curve(RotateBy(shine, 1.0, 10.0), Ease::Linear),
                   Loops(shine, Tweener_Misc::LoopType::Incremental)});
}

void GlowIn(Node* glow) {
  if (!glow) return;
  glow->gameObject()->SetActive(true);
  glow->StopTweens();
  SetFade(glow, 0.0);
  SetScale(glow, 0.0);
  glow->Sequence({Delay(glow, 0.2), Curve(Scale(glow, 0.6, 1.0), Ease::OutElastic)});
  glow->Sequence({Delay(glow, 0.2), Curve(Fade(glow, 0.6, 1.0), Ease::OutElastic)});
}

void FlashOut(Node* background) {
  if (!background || !background->gameObject()->activeInHierarchy()) return;
  background->StopTweens();
  background->Sequence(
      {Delay(background, 0.3), Curve(Fade(background, 0.2, 0.0), Ease::InElastic)});
}

void ShineOut(Node* shine) {
  if (!shine || !shine->gameObject()->activeInHierarchy()) return;
  // This also ends the endless turn, so the shine fades standing still.
  shine->StopTweens();
  shine->Sequence({Curve(Fade(shine, 0.2, 0.0), Ease::InElastic)});
}

void ShrinkOut(Node* node) {
  if (!node || !node->gameObject()->activeInHierarchy()) return;
  node->StopTweens();
  // The node is gone 0.4 s after the call, 0.1 s before the backdrop of FlashOut.
  node->Sequence({Delay(node, 0.2), Curve(Fade(node, 0.2, 0.0), Ease::InElastic)});
  node->Sequence({Delay(node, 0.2), Curve(Scale(node, 0.2, 0.0), Ease::InElastic)});
}

}  // namespace Corvel::Application::Popups::GiftEffects
