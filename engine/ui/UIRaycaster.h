#pragma once
// Finds the UI elements under a screen point.
//
// A raycast target is an enabled Graphic with raycastTarget on, on an object active in the
// hierarchy, whose rectangle (RectTransform::WorldRect) contains the point, and with no enabled
// CanvasGroup from its object up to the canvas that has blocksRaycasts or interactable off.
// Canvases are searched from the highest sortingOrder down (equal orders: the one made later
// first, since it is drawn later); inside a canvas the element drawn last is on top, that is the
// last one met in a depth-first walk in sibling order. Below an enabled RectMask only points inside
// the mask's rectangle hit.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/ComponentList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Graphic;
class GameObject;
class Scene;

struct RaycastHit {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  glm::vec2 canvasPosition{0.0f};  // the point in that canvas's units
};

class UIRaycaster {
 public:
  // Every target under `pixels`, topmost first, into `out` (cleared first).
  void RaycastAll(const Scene& scene, glm::vec2 pixels, std::vector<RaycastHit>& out);
  // The canvases in hit-test order (active, enabled, outermost only).
  const std::vector<Canvas*>& OrderedCanvases(const Scene& scene);

 private:
  void Walk(const GameObject& o, const RectTransform::Frame& frame, Canvas* canvas, glm::vec2 p,
            std::vector<RaycastHit>& out);

  ComponentList<Canvas> canvases_;
  std::vector<Canvas*> ordered_;
};

}  // namespace Engine
