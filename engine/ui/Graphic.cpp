/*
 * Groups scale only the alpha; without an object the colour is returned unchanged.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"

namespace Engine {

glm::vec4 Graphic::EffectiveColor() const {
  glm::vec4 c = color;
  if (gameObject()) c.a *= CanvasGroup::AlphaAt(*gameObject());
  return c;
}

}  // namespace Engine
