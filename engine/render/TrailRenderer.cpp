/*
 * Records an object's path in a ring, oldest point at `head_`; each Advance moves the clock,
 * expires old points, then may add one.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace Engine {

TrailRenderer::TrailRenderer(size_t capacity) : ring_(std::max<size_t>(capacity, 2)) {}

void TrailRenderer::Clear() {
  head_ = 0;
  count_ = 0;
}

void TrailRenderer::Push(const glm::vec3& p) {
  if (count_ == ring_.size()) {  // full: the oldest gives way
    head_ = Wrap(head_ + 1);
    --count_;
  }
  // With capacity 4, head 3 and count 2, the sum 5 wraps to slot 1.
  ring_[Wrap(head_ + count_)] = Point{p, clock_};
  ++count_;
}

void TrailRenderer::Advance(float dt) {
  clock_ += std::max(dt, 0.0f);
  // Points are stored in birth order, so the first one young enough ends the search.
  while (count_ > 0 && clock_ - ring_[head_].born > time) {
    head_ = Wrap(head_ + 1);
    --count_;
  }
  const GameObject* o = gameObject();
  if (!emitting || !o || time <= 0.0f) return;
  const glm::vec3 p = o->transform().position();
  if (count_ == 0) {
    Push(p);
    return;
  }
  const glm::vec3 d = p - point(count_ - 1).position;
  // Comparing squared lengths avoids a square root.
  if (glm::dot(d, d) >= minVertexDistance * minVertexDistance) Push(p);
}

Bounds TrailRenderer::bounds() const {
  Bounds b;
  for (size_t i = 0; i < count_; ++i) b.Encapsulate(point(i).position);
  b.Expand(0.5f * std::max(startWidth, endWidth));
  return b;
}

}  // namespace Engine
