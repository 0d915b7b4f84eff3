#include "engine/physics/internal/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/SeamSmoothing.h"
#include "engine/scene/GameObject.h"

namespace Engine::PhysicsDetail {

ShapeParams ShapeFactory::ParamsOf(const Collider& c) {
  ShapeParams p;
  p.shape = c.shape();
  p.center = c.center;
  if (c.shape() == Collider::Shape::Box)
    p.size = static_cast<const BoxCollider&>(c).size;
  else
    p.radius = static_cast<const SphereCollider&>(c).radius;
  p.trigger = c.isTrigger;
  p.smoothTop = c.smoothTop;
  p.version = c.version;
  return p;
}

std::unique_ptr<btCollisionShape> ShapeFactory::Make(const Collider& c, const glm::vec3& scale) {
  if (c.shape() == Collider::Shape::Sphere) {
    const float s = std::max({scale.x, scale.y, scale.z});
    const float r =
        std::max(std::fabs(static_cast<const SphereCollider&>(c).radius) * s, kMinExtent);
    return std::make_unique<btSphereShape>(r);
  }
  const glm::vec3 half = glm::max(glm::abs(static_cast<const BoxCollider&>(c).size) * scale * 0.5f,
                                  glm::vec3(kMinExtent));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // The box keeps its outer size; the margin sits inside it and must fit in thin boxes.
  box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
  if (c.smoothTop) box->setUserIndex(SeamSmoothing::kSmoothTopMark);
  return box;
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
  return glm::abs(o.transform().lossyScale());
}

float ShapeFactory::SweepRadius(const btCollisionShape& shape) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return static_cast<const btSphereShape&>(shape).getRadius();
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return std::min({h.x(), h.y(), h.z()});
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      float best = 0.0f;
      for (int i = 0; i < compound.getNumChildShapes(); ++i)
        best = std::max(best, SweepRadius(*compound.getChildShape(i)));
      return best;
    }
    default:
      return 0.0f;
  }
}

}  // namespace Engine::PhysicsDetail
