#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle.
//
// - anchorMin / anchorMax: corners of the anchor box as fractions of the parent rectangle;
// - pivot: the point of the element's own rectangle (as fractions of it) that the position moves;
// - anchoredPosition: the pivot's offset from the anchor reference point (the point of the anchor
//   box at the pivot's fractions), in the parent's units. It is stored as the object transform's
//   local x and y, so moving the transform (tweens, helpers) moves the element;
// - sizeDelta: the element's size minus the anchor box's size (the size itself when the anchors
//   meet in one point).
// The transform's local scale (x, y) scales the element around its pivot and everything below it;
// UI rotation is not part of the layout.
//
// Canvas coordinates: origin at the bottom left of the canvas, y up, in canvas units (the
// reference-resolution units of Canvas). The canvas object's rectangle is the whole canvas; an
// object without a RectTransform inside a canvas is laid out as if stretched over its parent with
// the pivot in the middle. Outside any canvas the top parent rectangle is empty at the origin.
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class GameObject;

class RectTransform : public Component {
 public:
  std::string ClassName() const override { return "RectTransform"; }

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 p);  // keeps the transform's local z

  // The rectangle in the element's own units, relative to its pivot (so min = -pivot * size).
  Rect rect() const;
  // Sets sizeDelta so that rect() gets this size with the current anchors.
  void SetSize(glm::vec2 size);
  // The rectangle in canvas coordinates, following the parents' layout and scales.
  Rect WorldRect() const;

  // How an object's local rectangle maps into canvas coordinates:
  // canvas point = pivotPosition + scale * local point.
  struct Frame {
    glm::vec2 pivotPosition{0.0f};
    glm::vec2 scale{1.0f};
    Rect local;  // relative to the pivot, unscaled
    Rect world() const;
    glm::vec2 ToCanvas(glm::vec2 local) const { return pivotPosition + scale * local; }
  };
  // The frame of an object, walking up to its canvas.
  static Frame FrameOf(const GameObject& object);
  // The frame of `child` given its parent's frame (one step of the walk, for tree traversals).
  static Frame ChildFrame(const Frame& parent, const GameObject& child);
  // The frame of a canvas root, or of the top of a tree outside any canvas.
  static Frame RootFrame(const GameObject& top);
};

}  // namespace Engine
