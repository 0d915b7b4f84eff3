#include "engine/physics/internal/OverlapQuery.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/VolumeOverlap.h"
#include "engine/scene/GameObject.h"

namespace Engine::PhysicsDetail {
namespace {

constexpr size_t kHitRoom = 64;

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

}  // namespace

void OverlapQuery::Box(BulletContext& ctx, const ColliderRegistry& registry,
                       const glm::vec3& center, const glm::vec3& halfExtents,
                       const glm::quat& rotation, uint32_t layerMask, std::vector<Collider*>& out) {
  Volume query;
  query.center = center;
  query.box.center = center;
  query.box.axes = glm::mat3_cast(glm::normalize(rotation));
  query.box.half = glm::abs(halfExtents);
  const glm::vec3 reach = query.Reach();

  candidates_.clear();
  Candidates callback(candidates_);
  ctx.world().getBroadphase()->aabbTest(ToBt(center - reach), ToBt(center + reach), callback);

  const size_t first = out.size();
  // A caller's list gets room for a busy query at once, so it does not grow a step at a time.
  if (out.capacity() < kHitRoom) out.reserve(kHitRoom);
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
        hit = VolumeOverlap::Touches(
            query, *compound.getChildShape(static_cast<int>(i)),
            o->getWorldTransform() * compound.getChildTransform(static_cast<int>(i)));
      } else {
        hit = VolumeOverlap::Touches(query, *s->shape, o->getWorldTransform());
      }
      if (hit) out.push_back(c);
    }
  }
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [](const Collider* a, const Collider* b) { return a->worldId < b->worldId; });
}

}  // namespace Engine::PhysicsDetail
