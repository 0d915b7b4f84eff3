#pragma once
// A UI label drawn inside the element's rectangle. Not hit by the pointer unless raycastTarget is
// turned on.
#include <string>

#include <glm/glm.hpp>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string ClassName() const override { return "Text"; }

  std::string text;  // UTF-8; '\n' starts a new line
  int fontSize = 40;  // canvas units per line
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool outline = false;
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace Engine
