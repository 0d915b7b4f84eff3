#pragma once
// The root of a UI tree. The canvas is laid out in reference units: a portrait reference of
// 750 x 1334 is scaled to the screen by the smaller of the two factors (screen / reference), so
// the whole reference area is always visible; the canvas then covers the whole screen, which
// makes it at least as large as the reference in both directions. Canvas coordinates have their
// origin at the bottom left of the screen, y up.
//
// Canvases are hit-tested and drawn in order of sortingOrder (higher on top). A Canvas below
// another one is laid out and hit-tested as part of the outer canvas.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace Engine {

class GameObject;

class Canvas : public Component {
 public:
  std::string ClassName() const override { return "Canvas"; }

  glm::vec2 referenceResolution{750.0f, 1334.0f};
  int sortingOrder = 0;

  // Pixels per canvas unit for the scene's screen.
  float scaleFactor() const;
  // The canvas size in canvas units (screen size / scaleFactor).
  glm::vec2 size() const;
  // The scene's screen in pixels.
  glm::vec2 screenSize() const;

  glm::vec2 ScreenToCanvas(glm::vec2 pixels) const { return pixels / scaleFactor(); }
  glm::vec2 CanvasToScreen(glm::vec2 canvas) const { return canvas * scaleFactor(); }

  // min(screen.x / reference.x, screen.y / reference.y); 1 for a degenerate screen or reference.
  static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference);
  // The outermost canvas on the object or above it, or null.
  static Canvas* Of(const GameObject& object);
};

}  // namespace Engine
