/*
 * Caches the world box of a flat sprite rectangle centred on the object.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/GameObject.h"

namespace Engine {

Bounds SpriteRenderer::bounds() const {
  const GameObject* o = gameObject();
  if (!sprite || !o) return {};
  const glm::vec2 size = sprite->bounds();
  const uint64_t world = o->transform().worldVersion();
  // `boundsSize_` starts at -1, which matches no ordinary size, so the first call computes the box
  // even at world version 0.
  if (size != boundsSize_ || world != boundsWorldVersion_) {
    const glm::vec2 half = size * 0.5f;
    bounds_ = Bounds::FromMinMax(glm::vec3(-half, 0.0f), glm::vec3(half, 0.0f))
                  .Transformed(o->transform().localToWorld());
    boundsSize_ = size;
    boundsWorldVersion_ = world;
  }
  return bounds_;
}

}  // namespace Engine
