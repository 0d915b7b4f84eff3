#pragma once
// Colliders: boxes and spheres, solid or triggers. A collider on an object without a body belongs
// to the nearest ancestor body and moves with it; with no body above it at all it is static and
// its world transform is re-read before each step, so tweens may move it.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace Engine {

class Collider : public Component {
 public:
  enum class Shape { Box, Sphere };
  explicit Collider(Shape s) : shape_(s) {}
  std::string ClassName() const override { return "Collider"; }
  Shape shape() const { return shape_; }

  bool isTrigger = false;
  glm::vec3 center{0.0f};
  // Bumped by code that changes the collider's shape, so the world rebuilds it.
  uint64_t version = 0;
  // Set by the physics world: the collider's stable id in the simulation (0: not in the world).
  uint32_t worldId = 0;

 private:
  Shape shape_;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  explicit BoxCollider(glm::vec3 s) : Collider(Shape::Box), size(s) {}
  std::string ClassName() const override { return "BoxCollider"; }
  glm::vec3 size{1.0f};
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  explicit SphereCollider(float r) : Collider(Shape::Sphere), radius(r) {}
  std::string ClassName() const override { return "SphereCollider"; }
  float radius = 0.5f;
};

}  // namespace Engine
