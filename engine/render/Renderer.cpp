/*
 * Turns visibility changes into behaviour hooks and supplies a default box of zero size at the
 * object's position.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/GameObject.h"

namespace Engine {

void Renderer::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Stored before the hooks run, so a hook that asks isVisible() gets the new state.
  visible_ = visible;
  GameObject* o = gameObject();
  if (!o || !o->awake()) return;
  // Hooks may add components; walk by index.
  const auto& behaviours = o->behaviours();
  // Awake is checked again on each pass because a hook may change it.
  for (size_t i = 0; i < behaviours.size() && o->awake(); ++i) {
    Behaviour* b = behaviours[i];
    if (!b->enabled()) continue;
    if (visible)
      b->OnBecameShown();
    else
      b->OnBecameHidden();
  }
}

Bounds Renderer::bounds() const {
  const GameObject* o = gameObject();
  if (!o) return {};
  return Bounds::FromCenterSize(o->transform().position(), glm::vec3(0.0f));
}

}  // namespace Engine
