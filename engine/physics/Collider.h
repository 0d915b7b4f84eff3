#pragma once
// Colliders: boxes and spheres, solid or triggers. A collider on an object without a body belongs
// to the nearest ancestor body and moves with it; with no body above it at all it is static and
// its world transform is re-read before each step, so tweens may move it.
//
// Sizes are in the object's local units: the object's world scale stretches them (a sphere takes
// the largest scale component). `center` is an offset in the object's local frame.
#include <cstdint>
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
  // For a trigger only: keep it out of the simulation and test it against the world after each
  // step instead. A sensor meets the colliders of the layers its layer meets (an exact overlap
  // at their poses after the step, touching counts) and reports the same trigger enter, stay and
  // exit events as a trigger in the simulation, in the same order. It costs the simulation
  // nothing: no ball's sweep or pair search ever meets it, so a large look-ahead box that moves
  // every step is cheap. Sensors do not see each other, and overlap queries do not return them.
  bool sensor = false;
  // For a sensor only: its box keeps the world's axes however its object turns, and `center` is
  // taken along the world's axes too (stretched by the object's world scale). A look-ahead box on
  // a rolling ball keeps pointing down the road without code turning it back every step.
  bool worldAxes = false;
  glm::vec3 center{0.0f};
  // Surface values of a static collider (a body uses its Rigidbody's). Two touching surfaces
  // combine by averaging.
  float friction = 0.5f;
  float restitution = 0.0f;
  // For floor tiles laid edge to edge: contacts of a sphere against the box's upper face are
  // measured against the face's plane, so a ball rolling over the seam between two coplanar
  // tiles does not hop on the edges. Steps and walls (contacts that are not mostly upwards)
  // are left as they are.
  bool smoothTop = false;
  // Bumped by code that changes the collider's shape; the world also notices changed values.
  uint64_t version = 0;
  // Set by the physics world when it first sees the collider: its stable id, used to order
  // contact events (0: never seen by a physics world).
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
