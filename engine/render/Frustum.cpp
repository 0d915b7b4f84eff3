#include "engine/render/Frustum.h"

namespace Engine {

Frustum::Frustum(const glm::mat4& m) {
  // Row i of the matrix; a point is inside plane k when row3 +- row(k / 2) gives >= 0.
  auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 w = row(3);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[axis * 2] = w + row(axis);
    planes_[axis * 2 + 1] = w - row(axis);
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  if (box.empty) return false;
  const glm::vec3 center = (box.min + box.max) * 0.5f;
  const glm::vec3 extents = (box.max - box.min) * 0.5f;
  for (const glm::vec4& p : planes_) {
    const glm::vec3 n(p);
    // The box's corner farthest along the plane's normal is still behind it: all of it is.
    if (glm::dot(n, center) + glm::dot(glm::abs(n), extents) + p.w < 0.0f) return false;
  }
  return true;
}

}  // namespace Engine
