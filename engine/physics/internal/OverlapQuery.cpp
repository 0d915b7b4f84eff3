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

Volume BoxVolume(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation) {
  Volume query;
  query.center = center;
  query.box.center = center;
  query.box.axes = glm::mat3_cast(glm::normalize(rotation));
  query.box.half = glm::abs(halfExtents);
  return query;
}

// Whether the broadphase's search of `bounds` reports `o`: the box its tree keeps for it (which
// may be larger than the shape, or a little off it by rounding) meets them.
bool Searched(const btCollisionObject& o, const btDbvtVolume& bounds) {
  const auto* proxy = static_cast<const btDbvtProxy*>(o.getBroadphaseHandle());
  return proxy && proxy->leaf && Intersect(proxy->leaf->volume, bounds);
}

}  // namespace

void OverlapQuery::Box(BulletContext& ctx, const ColliderRegistry& registry,
                       const glm::vec3& center, const glm::vec3& halfExtents,
                       const glm::quat& rotation, uint32_t layerMask, std::vector<Collider*>& out) {
  const Volume query = BoxVolume(center, halfExtents, rotation);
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
      if (VolumeOverlap::TouchesPart(query, *s, i, o->getWorldTransform())) out.push_back(c);
    }
  }
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [](const Collider* a, const Collider* b) { return a->worldId < b->worldId; });
}

void OverlapQuery::Among(const ColliderRegistry& registry, const std::vector<Collider*>& among,
                         const glm::vec3& center, const glm::vec3& halfExtents,
                         const glm::quat& rotation, std::vector<Collider*>& out) {
  const Volume query = BoxVolume(center, halfExtents, rotation);
  const glm::vec3 reach = query.Reach();
  const btDbvtVolume bounds = btDbvtVolume::FromMM(ToBt(center - reach), ToBt(center + reach));
  // Grown by doubling (and to a busy query's room at first), not to the exact size each time:
  // a list that needs a little more every few steps would allocate at each of them.
  const size_t most = out.size() + among.size();
  if (out.capacity() < most) out.reserve(std::max({most, 2 * out.capacity(), kHitRoom}));
  for (Collider* c : among) {
    if (!c->enabled() || !c->gameObject()->activeInHierarchy() || c->worldId == 0) continue;
    const int ci = static_cast<int>(c->worldId) - 1;
    const SimObject* s = registry.SimAt(registry.record(ci).sim);
    // The box query only tests what the broadphase reports, so this does too.
    if (!s || !Searched(*s->object, bounds)) continue;
    for (size_t i = 0; i < s->colliders.size(); ++i)
      if (s->colliders[i] == ci &&
          VolumeOverlap::TouchesPart(query, *s, i, s->object->getWorldTransform()))
        out.push_back(c);
  }
}

}  // namespace Engine::PhysicsDetail
