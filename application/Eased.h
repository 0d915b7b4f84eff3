#pragma once
// Sets the easing of a tween that may be missing (a helper hands back none when the node is not
// active) and passes it on, so a started tween can be eased where it is made.
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/Tweener.h"

namespace Corvel::Application {

inline Tween Eased(Tween t, Engine::Ease ease) {
  if (t) t->SetEase(ease);
  return t;
}

}  // namespace Corvel::Application
