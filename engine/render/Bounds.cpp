/*
 * Builds, grows and tests axis-aligned boxes, where the first point given to an empty box becomes
 * both corners, so the zeros they start with never count.
 */
#include "engine/render/Bounds.h"

namespace Engine {

Bounds Bounds::FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
  Bounds b;
  b.min = glm::min(lo, hi);
  b.max = glm::max(lo, hi);
  b.empty = false;
  return b;
}

Bounds Bounds::FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
  const glm::vec3 half = glm::abs(size) * 0.5f;
  return FromMinMax(center - half, center + half);
}

void Bounds::Encapsulate(const glm::vec3& p) {
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = glm::min(min, p);
  max = glm::max(max, p);
}

void Bounds::Encapsulate(const Bounds& other) {
  if (other.empty) return;
  Encapsulate(other.min);
  Encapsulate(other.max);
}

void Bounds::Expand(float amount) {
  if (empty) return;
  min -= glm::vec3(amount);
  max += glm::vec3(amount);
  // Shrinking past zero leaves that side flat at its new min: 0 to 1 with amount -1 gives min 1
  // and max 0, so max becomes 1.
  max = glm::max(min, max);
}

bool Bounds::Contains(const glm::vec3& p) const {
  return !empty && glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
}

bool Bounds::Intersects(const Bounds& o) const {
  return !empty && !o.empty && glm::all(glm::lessThanEqual(min, o.max)) &&
         glm::all(glm::lessThanEqual(o.min, max));
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
  Bounds out;
  if (empty) return out;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose max over min for x, y and z, so i = 5 is (max.x, min.y, max.z).
    const glm::vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y,
                           (i & 4) ? max.z : min.z);
    out.Encapsulate(glm::vec3(m * glm::vec4(corner, 1.0f)));
  }
  return out;
}

}  // namespace Engine
