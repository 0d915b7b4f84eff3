/*
 * Answers both questions by walking from the object up its parents and testing every component, so
 * several groups on one object all count. Nothing is cached, so a changed alpha or flag shows at
 * the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace Engine {

float CanvasGroup::AlphaAt(const GameObject& object) {
  float a = 1.0f;
  for (const GameObject* g = &object; g; g = g->parent())
    for (const auto& c : g->components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled())
        a *= std::clamp(group->alpha, 0.0f, 1.0f);
  return a;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  for (const GameObject* g = &object; g; g = g->parent())
    for (const auto& c : g->components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->BlocksPointer())
        return false;
  return true;
}

float CanvasGroup::EffectiveAlpha() const {
  const GameObject* o = gameObject();
  return o ? AlphaAt(*o) : std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace Engine
