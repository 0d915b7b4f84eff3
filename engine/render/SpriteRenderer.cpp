#include "engine/render/SpriteRenderer.h"

#include "engine/scene/GameObject.h"

namespace Engine {

Bounds SpriteRenderer::bounds() const {
  const GameObject* o = gameObject();
  if (!sprite || !o) return {};
  const glm::vec2 half = sprite->bounds() * 0.5f;
  return Bounds::FromMinMax(glm::vec3(-half, 0.0f), glm::vec3(half, 0.0f))
      .Transformed(o->transform().localToWorld());
}

}  // namespace Engine
