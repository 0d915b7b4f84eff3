/*
 * Collects the graphics under a screen point, topmost first. RaycastAll takes the canvases in
 * hit-test order, converts the point to each canvas's units and lets Walk descend its objects,
 * passing frames from parent to child. Both the canvas list and the caller's hit list are refilled
 * on each call, so earlier contents do not survive.
 */
#include "engine/ui/UIRaycaster.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace Engine {

const std::vector<Canvas*>& UIRaycaster::OrderedCanvases(const Scene& scene) {
  ordered_.clear();
  for (Canvas* c : canvases_.Get(scene)) {
    const GameObject* o = c->gameObject();
    if (!c->enabled() || !o || !o->activeInHierarchy() || Canvas::Of(*o) != c) continue;
    ordered_.push_back(c);
  }
  // Insertion sort: stable, allocation-free, and there are only a few canvases. Later-made
  // canvases come first among equals, so walk the list backwards into place.
  std::reverse(ordered_.begin(), ordered_.end());
  for (size_t i = 1; i < ordered_.size(); ++i) {
    Canvas* c = ordered_[i];
    size_t j = i;
    while (j > 0 && ordered_[j - 1]->sortingOrder < c->sortingOrder) {
      ordered_[j] = ordered_[j - 1];
      --j;
    }
    ordered_[j] = c;
  }
  return ordered_;
}

void UIRaycaster::Walk(const GameObject& o, const RectTransform::Frame& frame, Canvas* canvas,
                       glm::vec2 p, std::vector<RaycastHit>& out) {
  // Groups are checked in a pass of their own, before any hit is added, so a blocking group stops
  // its object's graphics wherever it stands among the components.
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->BlocksPointer()) return;
  bool inside = false, computed = false;
  for (const auto& c : o.components()) {
    // Outside a mask nothing below it can be hit.
    if (auto* mask = dynamic_cast<const RectMask*>(c.get());
        mask && mask->enabled() && !frame.world().Contains(p))
      return;
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->enabled() || !g->raycastTarget) continue;
    if (!computed) {
      inside = frame.world().Contains(p);
      computed = true;
    }
    if (inside) out.push_back(RaycastHit{const_cast<GameObject*>(&o), g, canvas, p});
  }
  // activeSelf is enough here, because the canvas object was checked with activeInHierarchy and
  // the walk enters active children only.
  for (GameObject* child : o.children())
    if (child->activeSelf()) Walk(*child, RectTransform::ChildFrame(frame, *child), canvas, p, out);
}

void UIRaycaster::RaycastAll(const Scene& scene, glm::vec2 pixels, std::vector<RaycastHit>& out) {
  out.clear();
  for (Canvas* canvas : OrderedCanvases(scene)) {
    const size_t first = out.size();
    const GameObject& root = *canvas->gameObject();
    // Groups above the canvas object count as well.
    if (root.parent() && !CanvasGroup::AllowsRaycasts(*root.parent())) continue;
    Walk(root, RectTransform::RootFrame(root), canvas, canvas->ScreenToCanvas(pixels), out);
    // Walk appends parents before children, in drawing order. Only this canvas's share is
    // reversed: with D, C already found, new hits A, B become D, C, B, A, so higher canvases stay
    // in front.
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
  }
}

}  // namespace Engine
