#pragma once
// Exact overlap tests for the box query: oriented box against oriented box (separating axes)
// and oriented box against sphere. Touching counts as overlapping.
#include <glm/glm.hpp>

namespace Engine::PhysicsDetail {

struct OrientedBox {
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};  // columns: the box's unit axes in the world
  glm::vec3 half{0.5f};
};

class BoxOverlap {
 public:
  static bool BoxBox(const OrientedBox& a, const OrientedBox& b);
  static bool BoxSphere(const OrientedBox& box, const glm::vec3& center, float radius);
};

}  // namespace Engine::PhysicsDetail
