#pragma once
// Draws a sprite centred on the object, in its xy plane, `sprite->bounds()` units large, tinted by
// `color` and optionally mirrored.
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public Renderer {
 public:
  std::string ClassName() const override { return "SpriteRenderer"; }

  SpritePtr sprite;
  glm::vec4 color{1.0f};
  bool flipX = false;
  bool flipY = false;

  // The sprite's rectangle moved by the object's world transform; empty without a sprite. Kept
  // until the object moves or the sprite's size changes.
  Bounds bounds() const override;

 private:
  mutable Bounds bounds_;
  mutable glm::vec2 boundsSize_{-1.0f};
  mutable uint64_t boundsWorldVersion_ = 0;
};

}  // namespace Engine
