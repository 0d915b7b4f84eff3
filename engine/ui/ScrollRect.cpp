/*
 * Turns pointer drags and frame time into a new anchored position for the content. Rectangles and
 * pointer positions are compared in canvas units, while the anchored position and velocity_ are in
 * the content's parent units, so ContentScale converts between them. A drag places the content
 * directly and sets dragging_; meanwhile Update only samples the speed, and after the release it
 * coasts or springs back from that speed. Offset is the shared measure of how far the content sits
 * past an edge, used by drags, Update and ShowRect alike.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Maths.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {
// The pull left after stretching `overshoot` past an edge of a view `viewSize` long.
float RubberDelta(float overshoot, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result grows with the overshoot but stays below viewSize: a pull of 100 in a view of 400
  // shows as about 48.
  return (1.0f - 1.0f / (std::fabs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overshoot < 0.0f ? -1.0f : 1.0f);
}

// A critically damped approach of `target`, updating `speed`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  // Keeps the division below finite when the elasticity is zero.
  smoothTime = std::max(1e-4f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * e;
  float out = target + (change + temp) * e;
  if ((target - current > 0.0f) == (out > target)) {  // overshot: land on the target
    out = target;
    speed = 0.0f;
  }
  return out;
}
}  // namespace

bool ScrollRect::WantsPointerEvent(PointerEventKind kind) const {
  return kind == PointerEventKind::Down || kind == PointerEventKind::Up ||
         kind == PointerEventKind::Drag;
}

Rect ScrollRect::ViewRect() const {
  if (viewport) return viewport->WorldRect();
  // The object's own frame (with or without a RectTransform of its own).
  return RectTransform::FrameOf(*gameObject()).world();
}

// Needs a non-null content, as do ContentScale and Offset; their callers return early without one.
Rect ScrollRect::ContentRect() const { return content->WorldRect(); }

glm::vec2 ScrollRect::ContentScale() const {
  const GameObject* parent = content->gameObject()->parent();
  return parent ? RectTransform::FrameOf(*parent).scale : glm::vec2(1.0f);
}

glm::vec2 ScrollRect::Offset(glm::vec2 delta) const {
  const Rect view = ViewRect();
  Rect c = ContentRect();
  c.min += delta;
  glm::vec2 offset(0.0f);
  const bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    // Content smaller than the view behaves as if as large as the view, kept around its pivot.
    const float excess = view.size[a] - c.size[a];
    // With view 400, content 300 and pivot 1, min drops by 100 and the size becomes 400, so the
    // far edge stays put and short content rests against it.
    if (excess > 0.0f) {
      c.min[a] -= excess * content->pivot[a];
      c.size[a] = view.size[a];
    }
    // A negative minOffset is a gap at the low edge, a positive maxOffset one at the high edge.
    // View 0 to 400 with content 50 to 650 gives -50. The small tolerance keeps rounding errors
    // from counting as a displacement.
    const float minOffset = view.min[a] - c.min[a];
    const float maxOffset = view.max()[a] - c.max()[a];
    if (minOffset < -0.001f)
      offset[a] = minOffset;
    else if (maxOffset > 0.001f)
      offset[a] = maxOffset;
  }
  return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 anchored) {
  const glm::vec2 now = content->anchoredPosition();
  if (!horizontal) anchored.x = now.x;
  if (!vertical) anchored.y = now.y;
  if (anchored != now) content->SetAnchoredPosition(anchored);
}

void ScrollRect::OnPointerDown(const PointerEventData&) { velocity_ = glm::vec2(0.0f); }

// velocity_ is left alone, so the next Update carries on at the speed sampled during the drag.
void ScrollRect::OnPointerUp(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnPointerDrag(const PointerEventData& data) {
  if (!content) return;
  const Canvas* canvas = Canvas::Of(*gameObject());
  const glm::vec2 p = canvas ? canvas->ScreenToCanvas(data.position) : data.position;
  if (!dragging_) {
    // The content follows the finger from where it went down, not from the drag threshold.
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
    pointerStart_ = canvas ? canvas->ScreenToCanvas(data.pressPosition) : data.pressPosition;
    contentStart_ = content->anchoredPosition();
    previousPosition_ = contentStart_;
  }
  const glm::vec2 s = ContentScale();
  // A parent scaled to zero leaves no way to convert canvas units back, and the divisions below
  // would give infinities or NaN.
  if (s.x == 0.0f || s.y == 0.0f) return;
  glm::vec2 target = contentStart_ + (p - pointerStart_) / s;
  if (movementType != MovementType::Unrestricted) {
    // Measured as if the content were already at target. The offset first brings it back to the
    // edge, then the elastic case lets out the damped part of the pull.
    const glm::vec2 offset = Offset((target - content->anchoredPosition()) * s);
    target += offset / s;
    if (movementType == MovementType::Elastic) {
      const Rect view = ViewRect();
      for (int a = 0; a < 2; ++a)
        if (offset[a] != 0.0f) target[a] -= RubberDelta(offset[a], view.size[a]) / s[a];
    }
  }
  SetContentPosition(target);
}

void ScrollRect::Tick() {
  const Scene* scene = gameObject()->scene();
  // Outside a scene the time step is 0, on which Update does nothing.
  Update(scene ? static_cast<float>(scene->time().unscaledDeltaTime) : 0.0f);
}

void ScrollRect::Update(float dt) {
  if (!content || dt <= 0.0f) return;
  const glm::vec2 s = ContentScale();
  if (s.x == 0.0f || s.y == 0.0f) return;
  glm::vec2 pos = content->anchoredPosition();
  if (!dragging_) {
    const glm::vec2 offset = Offset(glm::vec2(0.0f));
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
      if (!axes[a]) {
        velocity_[a] = 0.0f;
        continue;
      }
      if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
        // The spring starts from the coasting speed, so content that runs past an edge slows and
        // returns without a jolt.
        pos[a] = SmoothDamp(pos[a], pos[a] + offset[a] / s[a], velocity_[a], elasticity, dt);
        if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
      } else if (inertia) {
        // The rate is the share of speed left after one second, so the slowdown does not depend on
        // the frame rate: at 0.135, 1000 units per second become 135.
        velocity_[a] *= Maths::Pow(decelerationRate, dt);
        if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
        pos[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped)
      pos += Offset((pos - content->anchoredPosition()) * s) / s;
    SetContentPosition(pos);
  } else if (inertia) {
    const glm::vec2 v = (pos - previousPosition_) / dt;
    // Blends in a sixth of the new speed at 60 frames per second, and all of it from 0.1 s up.
    // Holding still before letting go therefore fades the throw.
    velocity_ = glm::mix(velocity_, v, std::min(dt * 10.0f, 1.0f));
  }
  previousPosition_ = content->anchoredPosition();
}

void ScrollRect::ShowRect(const Rect& rect, float margin) {
  if (!content) return;
  const glm::vec2 s = ContentScale();
  if (s.x == 0.0f || s.y == 0.0f) return;
  const Rect view = ViewRect();
  const glm::vec2 start = content->anchoredPosition();
  glm::vec2 pos = start;
  const bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    const float low = rect.min[a] - margin, high = rect.max()[a] + margin;
    // The low edge first, so a rectangle taller than the view shows its top (or right) edge.
    float shift = 0.0f;
    if (low < view.min[a]) shift = view.min[a] - low;
    if (high + shift > view.max()[a]) shift = view.max()[a] - high;
    pos[a] += shift / s[a];
  }
  // Never past the ends of the content.
  pos += Offset((pos - start) * s) / s;
  // Left over speed would carry the content away from the rectangle on the next Update.
  StopMovement();
  SetContentPosition(pos);
}

glm::vec2 ScrollRect::normalizedPosition() const {
  if (!content) return glm::vec2(0.0f);
  const Rect view = ViewRect();
  const Rect c = ContentRect();
  glm::vec2 n(0.0f);
  for (int a = 0; a < 2; ++a) {
    // With content 1000 and view 400, 600 is hidden; content starting 300 below the view's low
    // edge gives 0.5. While pulled past an edge the value leaves 0 to 1.
    const float hidden = c.size[a] - view.size[a];
    n[a] =
        hidden > 0.0f ? (view.min[a] - c.min[a]) / hidden : (view.min[a] > c.min[a] ? 1.0f : 0.0f);
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
  if (!content) return;
  const Rect view = ViewRect();
  const Rect c = ContentRect();
  const glm::vec2 s = ContentScale();
  glm::vec2 pos = content->anchoredPosition();
  for (int a = 0; a < 2; ++a) {
    const float hidden = c.size[a] - view.size[a];
    if (hidden <= 0.0f || s[a] == 0.0f) continue;
    // The inverse of normalizedPosition: 0.5 with 600 hidden puts the content's low edge 300 below
    // the view's. The value is not clamped.
    const float targetMin = view.min[a] - value[a] * hidden;
    pos[a] += (targetMin - c.min[a]) / s[a];
  }
  if (pos != content->anchoredPosition()) content->SetAnchoredPosition(pos);
}

}  // namespace Engine
