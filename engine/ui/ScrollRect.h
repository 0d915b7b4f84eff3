#pragma once
// A scroll view: dragging inside it moves `content` (a RectTransform) within the viewport (the
// given `viewport`, or the scroll view's own RectTransform), along the enabled axes.
//
// Movement types: Unrestricted (content goes anywhere), Clamped (content never leaves the
// viewport), Elastic (content may be pulled past an edge with growing resistance and springs back
// over about `elasticity` seconds once released). With `inertia` the content keeps moving after a
// release, slowing by `decelerationRate` per second. StopMovement() drops the momentum.
// A disabled scroll view neither takes drags nor moves the content on its own.
//
// normalizedPosition: per axis 0 at the start (left, bottom) and 1 at the end (right, top) of the
// scrollable range.
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Rect.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Behaviour, public IPointerHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  std::string ClassName() const override { return "ScrollRect"; }

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // null: this object's RectTransform
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;

  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool dragging() const { return dragging_; }

  // Moves the content at once so that `rect` (canvas units), grown by `margin`, lies in the
  // viewport along the enabled axes, as far as the content reaches; drops the momentum.
  void ShowRect(const Rect& rect, float margin);

  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 value);

  // Pointer events: presses catch the content, drags move it; clicks and hovering pass on.
  bool WantsPointerEvent(PointerEventKind kind) const override;
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerDrag(const PointerEventData& data) override;

  // Momentum and the elastic spring, on the unscaled frame time.
  void Tick() override;
  void Update(float dt);

 private:
  Rect ViewRect() const;
  Rect ContentRect() const;
  glm::vec2 ContentScale() const;  // canvas units per unit of the content's anchored position
  // How far (in canvas units) the content, moved by `delta` canvas units, must move back to sit
  // inside the viewport along the enabled axes.
  glm::vec2 Offset(glm::vec2 delta) const;
  void SetContentPosition(glm::vec2 anchored);

  bool dragging_ = false;
  glm::vec2 velocity_{0.0f};
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 previousPosition_{0.0f};
};

}  // namespace Engine
