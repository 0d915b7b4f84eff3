#include "engine/physics/internal/OverlapQuery.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/BoxOverlap.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/scene/GameObject.h"

namespace Engine::PhysicsDetail {
namespace {

class Candidates : public btBroadphaseAabbCallback {
 public:
  explicit Candidates(std::vector<const btCollisionObject*>& out) : out_(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    out_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  std::vector<const btCollisionObject*>& out_;
};

OrientedBox BoxAt(const btTransform& pose, const btVector3& half) {
  OrientedBox b;
  b.center = ToGlm(pose.getOrigin());
  const btMatrix3x3& m = pose.getBasis();
  for (int i = 0; i < 3; ++i) b.axes[i] = ToGlm(m.getColumn(i));
  b.half = ToGlm(half);
  return b;
}

bool Touches(const OrientedBox& query, const btCollisionShape& shape, const btTransform& pose) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return BoxOverlap::BoxBox(
          query, BoxAt(pose, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()));
    case SPHERE_SHAPE_PROXYTYPE:
      return BoxOverlap::BoxSphere(query, ToGlm(pose.getOrigin()),
                                   static_cast<const btSphereShape&>(shape).getRadius());
    default:
      return false;
  }
}

}  // namespace

void OverlapQuery::Box(BulletContext& ctx, const ColliderRegistry& registry,
                       const glm::vec3& center, const glm::vec3& halfExtents,
                       const glm::quat& rotation, uint32_t layerMask, std::vector<Collider*>& out) {
  OrientedBox query;
  query.center = center;
  query.axes = glm::mat3_cast(glm::normalize(rotation));
  query.half = glm::abs(halfExtents);
  glm::vec3 reach(0.0f);
  for (int i = 0; i < 3; ++i) reach += glm::abs(query.axes[i]) * query.half[i];

  candidates_.clear();
  Candidates callback(candidates_);
  ctx.world().getBroadphase()->aabbTest(ToBt(center - reach), ToBt(center + reach), callback);

  const size_t first = out.size();
  for (const btCollisionObject* o : candidates_) {
    const SimObject* s = registry.SimOf(*o);
    if (!s) continue;
    for (size_t i = 0; i < s->colliders.size(); ++i) {
      Collider* c = registry.record(s->colliders[i]).collider;
      const GameObject* g = c->gameObject();
      if (!((layerMask >> ClampLayer(g->layer())) & 1u)) continue;
      if (!c->enabled() || !g->activeInHierarchy()) continue;
      bool hit;
      if (s->compound) {
        const auto& compound = static_cast<const btCompoundShape&>(*s->shape);
        hit = Touches(query, *compound.getChildShape(static_cast<int>(i)),
                      o->getWorldTransform() * compound.getChildTransform(static_cast<int>(i)));
      } else {
        hit = Touches(query, *s->shape, o->getWorldTransform());
      }
      if (hit) out.push_back(c);
    }
  }
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [](const Collider* a, const Collider* b) { return a->worldId < b->worldId; });
}

}  // namespace Engine::PhysicsDetail
