/*
 * Computes layout on demand by composing frames from the top of the tree down to the object; no
 * frame is stored. FrameOf picks the top, FrameBelow recurses from there and ChildFrame does one
 * step. A query therefore costs one step per ancestor and reflects the current anchors, positions
 * and scales.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

glm::vec2 RectTransform::anchoredPosition() const {
  const glm::vec3& p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
  const float z = transform().localPosition().z;
  transform().SetLocalPosition({p.x, p.y, z});
}

Rect RectTransform::Frame::world() const {
  const glm::vec2 a = ToCanvas(local.min);
  const glm::vec2 b = ToCanvas(local.max());
  // A negative scale swaps the corners: pivot 100, scale -1 and local 0 to 80 give 100 and 20,
  // hence min 20 and size 80.
  return Rect{glm::min(a, b), glm::abs(b - a)};
}

RectTransform::Frame RectTransform::RootFrame(const GameObject& top) {
  Frame f;
  if (const Canvas* c = top.GetComponent<Canvas>()) f.local = Rect{{0.0f, 0.0f}, c->size()};
  return f;
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent, const GameObject& child) {
  const glm::vec2 parentSize = parent.local.size;
  const glm::vec3& lp = child.transform().localPosition();
  const glm::vec3& ls = child.transform().localScale();
  glm::vec2 aMin(0.0f), aMax(1.0f), pivot(0.5f), sizeDelta(0.0f);
  if (const auto* rt = child.GetComponent<RectTransform>()) {
    aMin = rt->anchorMin;
    aMax = rt->anchorMax;
    pivot = rt->pivot;
    sizeDelta = rt->sizeDelta;
  }
  const glm::vec2 size = parentSize * (aMax - aMin) + sizeDelta;
  // With a parent 400 wide, anchors 0 to 0.5, pivot 0.5 and sizeDelta -20, the width is 180 and
  // the reference point lies 100 from the parent's left edge.
  const glm::vec2 anchorRef = parent.local.min + parentSize * glm::mix(aMin, aMax, pivot);
  Frame f;
  f.pivotPosition = parent.ToCanvas(anchorRef + glm::vec2(lp.x, lp.y));
  f.scale = parent.scale * glm::vec2(ls.x, ls.y);
  f.local = Rect{-pivot * size, size};
  return f;
}

namespace {
RectTransform::Frame FrameBelow(const GameObject& object, const GameObject& top) {
  if (&object == &top) {
    const RectTransform::Frame root = RectTransform::RootFrame(top);
    // A canvas object takes the root frame as it is, so its own anchors, position and scale do not
    // count.
    return top.GetComponent<Canvas>() ? root : RectTransform::ChildFrame(root, top);
  }
  // The recursion stops only at top, so top must be the object itself or one of its ancestors.
  return RectTransform::ChildFrame(FrameBelow(*object.parent(), top), object);
}
}  // namespace

RectTransform::Frame RectTransform::FrameOf(const GameObject& object) {
  // The top is the outermost canvas above (or the top ancestor when there is none).
  if (const Canvas* canvas = Canvas::Of(object)) return FrameBelow(object, *canvas->gameObject());
  const GameObject* top = &object;
  while (top->parent()) top = top->parent();
  return FrameBelow(object, *top);
}

Rect RectTransform::rect() const {
  const GameObject* o = gameObject();
  return o ? FrameOf(*o).local : Rect{-pivot * sizeDelta, sizeDelta};
}

void RectTransform::SetSize(glm::vec2 size) {
  const Rect current = rect();
  // Adding the difference leaves the anchor box's share alone: stretched over 400 with sizeDelta
  // 0, asking for 300 gives -100.
  sizeDelta += size - current.size;
}

Rect RectTransform::WorldRect() const {
  const GameObject* o = gameObject();
  return o ? FrameOf(*o).world() : Rect{-pivot * sizeDelta, sizeDelta};
}

}  // namespace Engine
