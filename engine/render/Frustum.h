#pragma once
// The six planes of a camera's view volume, taken once from a view-projection matrix, and the
// box test used for culling: a box is outside when it lies wholly beyond one plane. The test costs
// six dot products per box (its centre and extents against each plane) instead of transforming
// eight corners, and it is as conservative as the corner test: a box near a corner of the volume
// may be reported inside.
#include <array>
#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace Engine {

class Frustum {
 public:
  // The planes of OpenGL clip space (-w <= x, y, z <= w) in world space.
  explicit Frustum(const glm::mat4& viewProjection);

  // Whether any part of the box may lie inside; false for an empty box.
  bool Intersects(const Bounds& box) const;

 private:
  std::array<glm::vec4, 6> planes_;  // xyz normal, w offset: inside where dot(n, p) + w >= 0
};

}  // namespace Engine
