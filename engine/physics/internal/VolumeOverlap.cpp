/*
 * Answers whether a query box or sphere overlaps a simulated box or sphere. A Volume is built once
 * in world space by Box or Sphere, and Touches then picks the pairwise test from the kind of
 * volume and the Bullet type of the shape. TouchesPart resolves a compound's child to its own
 * shape and world pose before handing it to Touches. Nothing here keeps state between calls.
 */
#include "engine/physics/internal/VolumeOverlap.h"

#include "engine/physics/internal/BulletMath.h"

namespace Engine::PhysicsDetail {
namespace {

// The columns of the rotation matrix are the box's own axes in world space; its rows would give
// the inverse rotation.
OrientedBox BoxAt(const btTransform& pose, const glm::vec3& half) {
  OrientedBox b;
  b.center = ToGlm(pose.getOrigin());
  const btMatrix3x3& m = pose.getBasis();
  for (int i = 0; i < 3; ++i) b.axes[i] = ToGlm(m.getColumn(i));
  b.half = half;
  return b;
}

// Compares squared lengths, which saves a square root; `<=` makes spheres that just touch count,
// so radii 1 and 2 meet at distance 3.
bool SphereSphere(const glm::vec3& a, float ra, const glm::vec3& b, float rb) {
  const glm::vec3 d = b - a;
  return glm::dot(d, d) <= (ra + rb) * (ra + rb);
}

}  // namespace

Volume Volume::Box(const btTransform& pose, const glm::vec3& half) {
  Volume v;
  v.box = BoxAt(pose, half);
  v.center = v.box.center;
  return v;
}

Volume Volume::Sphere(const glm::vec3& center, float radius) {
  Volume v;
  v.sphere = true;
  v.center = center;
  v.radius = radius;
  return v;
}

glm::vec3 Volume::Reach() const {
  if (sphere) return glm::vec3(radius);
  glm::vec3 reach(0.0f);
  // Each axis adds its absolute share to every world direction: half sizes (1, 2, 1) turned 90
  // degrees about z reach (2, 1, 1).
  for (int i = 0; i < 3; ++i) reach += glm::abs(box.axes[i]) * box.half[i];
  return reach;
}

bool VolumeOverlap::Touches(const Volume& v, const btCollisionShape& shape,
                            const btTransform& pose) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const OrientedBox other =
          BoxAt(pose, ToGlm(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()));
      return v.sphere ? BoxOverlap::BoxSphere(other, v.center, v.radius)
                      : BoxOverlap::BoxBox(v.box, other);
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const glm::vec3 at = ToGlm(pose.getOrigin());
      const float r = static_cast<const btSphereShape&>(shape).getRadius();
      return v.sphere ? SphereSphere(v.center, v.radius, at, r)
                      : BoxOverlap::BoxSphere(v.box, at, r);
    }
    default:
      return false;
  }
}

bool VolumeOverlap::TouchesPart(const Volume& v, const SimObject& s, size_t i,
                                const btTransform& pose) {
  if (!s.compound) return Touches(v, *s.shape, pose);
  const auto& compound = static_cast<const btCompoundShape&>(*s.shape);
  const int child = static_cast<int>(i);
  // A child's transform is relative to its compound, so the object's pose must stand on the left
  // of the product.
  return Touches(v, *compound.getChildShape(child), pose * compound.getChildTransform(child));
}

}  // namespace Engine::PhysicsDetail
