/*
 * Derives the canvas scale and size from the scene's screen each time they are asked for, so
 * nothing needs refreshing after a resize. Without a scene the reference stands in for the screen,
 * which gives scale 1.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

float Canvas::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference) {
  if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f)
    return 1.0f;
  // A 1500 x 2001 screen over 750 x 1334 gives min(2, 1.5) = 1.5, so the canvas is 1000 x 1334.
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

glm::vec2 Canvas::screenSize() const {
  const GameObject* o = gameObject();
  const Scene* s = o ? o->scene() : nullptr;
  if (!s) return referenceResolution;
  return {static_cast<float>(s->screenWidth), static_cast<float>(s->screenHeight)};
}

float Canvas::scaleFactor() const { return ScaleFactorFor(screenSize(), referenceResolution); }

glm::vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

Canvas* Canvas::Of(const GameObject& object) {
  Canvas* found = nullptr;
  for (const GameObject* g = &object; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace Engine
