/*
 * Turns colliders into Bullet boxes and spheres, and reads poses and scales from their objects'
 * transforms. Make and Remake share the same size helpers and box finishing, so a shape rebuilt in
 * place matches a new one. HalfExtents and Radius go through those helpers too, which keeps sizes
 * used elsewhere equal to the built shapes. The size helpers expect a scale without negative
 * parts, as WorldScale returns it.
 */
#include "engine/physics/internal/ShapeFactory.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/SeamSmoothing.h"
#include "engine/scene/GameObject.h"

namespace Engine::PhysicsDetail {

// Only the size or the radius is filled, by the collider's kind; the other keeps its default. The
// sensor flag counts only on a trigger.
ShapeParams ShapeFactory::ParamsOf(const Collider& c) {
  ShapeParams p;
  p.shape = c.shape();
  p.center = c.center;
  if (c.shape() == Collider::Shape::Box)
    p.size = static_cast<const BoxCollider&>(c).size;
  else
    p.radius = static_cast<const SphereCollider&>(c).radius;
  p.trigger = c.isTrigger;
  p.sensor = c.isTrigger && c.sensor;
  p.smoothTop = c.smoothTop;
  p.version = c.version;
  return p;
}

namespace {

float SphereRadius(const Collider& c, const glm::vec3& scale) {
  // A sphere cannot be stretched unevenly, so the largest scale wins: radius 0.5 at scale (1, 2,
  // 1) gives 1.
  const float s = std::max({scale.x, scale.y, scale.z});
  return std::max(std::fabs(static_cast<const SphereCollider&>(c).radius) * s,
                  ShapeFactory::kMinExtent);
}

glm::vec3 BoxHalf(const Collider& c, const glm::vec3& scale) {
  // A size of (2, -4, 0) at scale 1 gives halves of 1, 2 and 0.001.
  return glm::max(glm::abs(static_cast<const BoxCollider&>(c).size) * scale * 0.5f,
                  glm::vec3(ShapeFactory::kMinExtent));
}

// The box keeps its outer size; the margin sits inside it and must fit in thin boxes.
void FinishBox(btBoxShape& box, const Collider& c, const glm::vec3& half) {
  // A smallest half extent of 0.02 gives a margin of 0.01; from 0.08 upwards the full 0.04 is
  // used.
  box.setMargin(std::min(ShapeFactory::kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
  if (c.smoothTop) box.setUserIndex(SeamSmoothing::kSmoothTopMark);
}

}  // namespace

std::unique_ptr<btCollisionShape> ShapeFactory::Make(const Collider& c, const glm::vec3& scale) {
  if (c.shape() == Collider::Shape::Sphere)
    return std::make_unique<btSphereShape>(SphereRadius(c, scale));
  const glm::vec3 half = BoxHalf(c, scale);
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  FinishBox(*box, c, half);
  return box;
}

bool ShapeFactory::Remake(btCollisionShape& shape, const Collider& c, const glm::vec3& scale) {
  const int type = shape.getShapeType();
  if (c.shape() == Collider::Shape::Sphere) {
    // The kind is checked before anything is destroyed, so a refusal leaves the shape usable.
    if (type != SPHERE_SHAPE_PROXYTYPE) return false;
    auto& sphere = static_cast<btSphereShape&>(shape);
    // Destroying and constructing at the same address keeps the owning pointer valid and saves an
    // allocation. It relies on the old and new types being the same.
    sphere.~btSphereShape();
    new (&sphere) btSphereShape(SphereRadius(c, scale));
    return true;
  }
  if (type != BOX_SHAPE_PROXYTYPE) return false;
  const glm::vec3 half = BoxHalf(c, scale);
  auto& box = static_cast<btBoxShape&>(shape);
  box.~btBoxShape();
  new (&box) btBoxShape(ToBt(half));
  FinishBox(box, c, half);
  return true;
}

// The collider must be a box, since BoxHalf casts it without a check.
glm::vec3 ShapeFactory::HalfExtents(const Collider& c, const glm::vec3& scale) {
  return BoxHalf(c, scale);
}

float ShapeFactory::Radius(const Collider& c, const glm::vec3& scale) {
  return SphereRadius(c, scale);
}

btTransform ShapeFactory::WorldPose(const Collider& c) {
  const Transform& t = c.gameObject()->transform();
  return ToBt(t.TransformPoint(c.center), glm::normalize(t.rotation()));
}

btTransform ShapeFactory::BodyPose(const GameObject& o) {
  const Transform& t = o.transform();
  return ToBt(t.position(), glm::normalize(t.rotation()));
}

glm::vec3 ShapeFactory::WorldScale(const GameObject& o) {
  // A mirrored scale of (-2, 1, 1) becomes (2, 1, 1).
  return glm::abs(o.transform().lossyScale());
}

float ShapeFactory::SweepRadius(const btCollisionShape& shape) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return static_cast<const btSphereShape&>(shape).getRadius();
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      // The thinnest direction limits the swept sphere: halves of (2, 0.1, 3) give 0.1.
      return std::min({h.x(), h.y(), h.z()});
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      float best = 0.0f;
      // Each child is measured by this same method, and its offset plays no part. A compound with
      // no children gives 0.
      for (int i = 0; i < compound.getNumChildShapes(); ++i)
        best = std::max(best, SweepRadius(*compound.getChildShape(i)));
      return best;
    }
    default:
      return 0.0f;
  }
}

}  // namespace Engine::PhysicsDetail
