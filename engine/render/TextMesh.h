#pragma once
// Text drawn in the 3D world (rank labels above balls, the distance label), facing along the
// object's -z like a sprite. One line is `characterSize` units high; '\n' starts a new line.
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

namespace Engine {

class TextMesh : public Renderer {
 public:
  std::string ClassName() const override { return "TextMesh"; }

  std::string text;  // UTF-8
  glm::vec4 color{1.0f};
  float characterSize = 1.0f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  bool outline = false;
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  // Above 0: the line height is this share of the view's height at any distance, so a label
  // keeps its size on screen (characterSize is then only the estimate for culling).
  float screenHeight = 0.0f;

  // An estimate for culling: glyphs 0.6 x characterSize wide, lines characterSize high, placed by
  // `anchor` around the object's origin. Empty for empty text.
  Bounds bounds() const override;
};

}  // namespace Engine
