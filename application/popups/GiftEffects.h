#pragma once
// The animation steps the two coin-gift popups share: the backdrop's white flash that darkens,
// the turning shine and the glow behind the gift, and their way out. Every step skips a missing
// node.
#include "engine/tween/Ease.h"
#include "framework/Tweener.h"

namespace Corvel {
class Node;
}

namespace Corvel::Application::Popups::GiftEffects {

// The opacity of a whole piece: through its canvas group when it has one (a button keeps its own
// colours), else through its pictures and texts.
void SetOpacity(Node* node, double alpha);
Tween FadeOpacity(Node* node, double time, double alpha);

// Sets an ease with its amplitude and period on a tween that may be missing.
Tween Curve(Tween t, Engine::Ease ease, float amplitude = 0.0f, float period = 0.6f);

// White at once, then dark grey after 0.05 s over 0.3 s.
void FlashIn(Node* background);
// Fades in to 0.4 and grows from nothing after 0.3 s, turning 10 degrees a second for ever.
void ShineIn(Node* shine);
// Grows and fades in after 0.2 s.
void GlowIn(Node* glow);

// The way out: the backdrop fades after 0.3 s, the shine fades at once, the glow fades and
// shrinks after 0.2 s.
void FlashOut(Node* background);
void ShineOut(Node* shine);
// Fades and shrinks after 0.2 s over 0.2 s (the glow, and the coin of the coin popup).
void ShrinkOut(Node* node);

}  // namespace Corvel::Application::Popups::GiftEffects
