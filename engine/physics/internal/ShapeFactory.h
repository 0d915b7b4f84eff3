#pragma once
// Builds the simulation shape of a collider and works out where a collider sits in the world or
// in its body's frame.
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsRecords.h"

namespace Engine::PhysicsDetail {

class ShapeFactory {
 public:
  // The smallest half extent or radius a shape is given; degenerate sizes are clamped to it.
  static constexpr float kMinExtent = 1e-3f;
  // The collision margin boxes keep inside their size (thin boxes get a smaller one).
  static constexpr float kBoxMargin = 0.04f;

  static ShapeParams ParamsOf(const Collider& c);

  // A box or sphere stretched by `scale` (the collider object's world scale).
  static std::unique_ptr<btCollisionShape> Make(const Collider& c, const glm::vec3& scale);
  // Makes `shape` again in place as Make would build it, when it is of the collider's kind (a
  // plain box or sphere); returns false, leaving it as it is, otherwise.
  static bool Remake(btCollisionShape& shape, const Collider& c, const glm::vec3& scale);

  // The half extents of a box collider and the radius of a sphere collider as Make builds them.
  static glm::vec3 HalfExtents(const Collider& c, const glm::vec3& scale);
  static float Radius(const Collider& c, const glm::vec3& scale);
  // The collider's pose in the world: its object's world rotation, its centre offset applied.
  static btTransform WorldPose(const Collider& c);
  // The pose of a body's object in the world (its scale is not part of it).
  static btTransform BodyPose(const GameObject& o);
  // The world scale of an object, made positive.
  static glm::vec3 WorldScale(const GameObject& o);

  // The largest radius among the spheres (or half the smallest box side) of a built shape, used
  // to size the swept sphere of continuous collision.
  static float SweepRadius(const btCollisionShape& shape);
};

}  // namespace Engine::PhysicsDetail
