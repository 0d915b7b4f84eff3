#pragma once
// An axis-aligned box, used for renderer culling and mesh extents. A default-made box is empty:
// it contains nothing until a point is added.
#include <glm/glm.hpp>

namespace Engine {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  bool empty = true;

  static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi);
  static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size);

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return empty ? glm::vec3(0.0f) : max - min; }
  glm::vec3 extents() const { return size() * 0.5f; }

  void Encapsulate(const glm::vec3& p);
  void Encapsulate(const Bounds& other);
  // Grows every side by `amount` (no effect on an empty box).
  void Expand(float amount);
  bool Contains(const glm::vec3& p) const;
  bool Intersects(const Bounds& other) const;
  // The box around this box's eight corners after the affine transform `m`.
  Bounds Transformed(const glm::mat4& m) const;
};

}  // namespace Engine
