#pragma once
// A box or sphere held against a simulated shape: the exact test shared by the box query and
// the sensors. Touching counts as overlapping.
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>

#include "engine/physics/internal/BoxOverlap.h"
#include "engine/physics/internal/PhysicsRecords.h"

namespace Engine::PhysicsDetail {

struct Volume {
  bool sphere = false;
  OrientedBox box;  // when not a sphere
  glm::vec3 center{0.0f};
  float radius = 0.0f;

  static Volume Box(const btTransform& pose, const glm::vec3& half);
  static Volume Sphere(const glm::vec3& center, float radius);
  // Half the size of the world-axis box around it.
  glm::vec3 Reach() const;
};

class VolumeOverlap {
 public:
  // Whether `v` touches `shape` (a box or a sphere; a compound's children are tested one by
  // one by the caller) at `pose`; other shapes are never touched.
  static bool Touches(const Volume& v, const btCollisionShape& shape, const btTransform& pose);
  // Whether `v` touches part `i` of simulated object `s` (a compound's child i, else its one
  // shape) when the object is at `pose`.
  static bool TouchesPart(const Volume& v, const SimObject& s, size_t i, const btTransform& pose);
};

}  // namespace Engine::PhysicsDetail
