#pragma once
// The base of UI components that draw inside their RectTransform: a colour and whether the
// pointer can hit them.
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace Engine {

class Graphic : public Component {
 public:
  std::string ClassName() const override { return "Graphic"; }

  glm::vec4 color{1.0f};
  // Hit-tested by the event system (see EventSystem).
  bool raycastTarget = true;

  // The colour with its alpha multiplied by the canvas groups above (see CanvasGroup).
  glm::vec4 EffectiveColor() const;
};

}  // namespace Engine
