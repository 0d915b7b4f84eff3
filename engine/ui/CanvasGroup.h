#pragma once
// Controls a UI subtree as a whole: `alpha` multiplies the alpha of everything below (groups
// nest: the effective alpha is the product of every enabled group from the object up to the
// canvas), and `interactable` / `blocksRaycasts` false make the subtree invisible to the pointer.
#include <string>

#include "engine/scene/Component.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  std::string ClassName() const override { return "CanvasGroup"; }

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The alpha everything on this group's object shows with (AlphaAt of the object).
  float EffectiveAlpha() const;
  // The product of the alphas of the enabled groups on `object` and its parents (1 when none).
  static float AlphaAt(const GameObject& object);
  // Whether the enabled groups on `object` and its parents all let the pointer through.
  static bool AllowsRaycasts(const GameObject& object);
  // Whether this enabled group alone keeps the pointer out of its subtree.
  bool BlocksPointer() const { return enabled() && (!blocksRaycasts || !interactable); }
};

}  // namespace Engine
