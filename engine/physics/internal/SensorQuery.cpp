/*
 * Finds what touches each sensor in two stages. The broadphase first fills a shared candidate list
 * through Near; Collect then drops colliders by owner, static pairing and live state before the
 * exact shape test. What is left becomes trigger pairs identified by world id. The registry
 * supplies the sensor poses, the collider records and their motion kinds.
 */
#include "engine/physics/internal/SensorQuery.h"

#include <algorithm>

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/VolumeOverlap.h"
#include "engine/scene/GameObject.h"

namespace Engine::PhysicsDetail {
namespace {

// Collects the objects whose bounds overlap the sensor's and whose filter meets its layer.
class Near : public btBroadphaseAabbCallback {
 public:
  // The vector is held by reference and must outlive the search.
  Near(std::vector<const btCollisionObject*>& out, int group, int mask)
      : out_(out), group_(group), mask_(mask) {}
  bool process(const btBroadphaseProxy* proxy) override {
    if ((proxy->m_collisionFilterGroup & mask_) && (proxy->m_collisionFilterMask & group_))
      out_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  std::vector<const btCollisionObject*>& out_;
  int group_, mask_;
};

Volume VolumeOf(const SensorRecord& s, const btTransform& pose) {
  // A sphere takes only the origin of the pose, as its turn makes no difference.
  return s.sphere ? Volume::Sphere(ToGlm(pose.getOrigin()), s.radius) : Volume::Box(pose, s.half);
}

}  // namespace

void SensorQuery::Collect(BulletContext& ctx, const ColliderRegistry& registry,
                          std::vector<ContactTracker::Pair>& out) {
  out.clear();
  for (const SensorRecord& sensor : registry.sensors()) {
    btTransform pose;
    if (!registry.SensorPose(sensor, pose)) continue;
    const ColliderRecord& own = registry.record(sensor.collider);
    const int layer = own.collider->gameObject()->layer();
    const Volume volume = VolumeOf(sensor, pose);
    const glm::vec3 reach = volume.Reach();
    // Near only appends, so the previous sensor's candidates have to be cleared first.
    candidates_.clear();
    Near near(candidates_, BulletContext::GroupOf(layer), ctx.MaskOf(layer));
    ctx.world().getBroadphase()->aabbTest(ToBt(volume.center - reach), ToBt(volume.center + reach),
                                          near);
    const bool ownStatic = registry.MotionOf(own) == Motion::Static;
    for (const btCollisionObject* o : candidates_) {
      const SimObject* s = registry.SimOf(*o);
      // The broadphase can return objects for which the registry gives no record; those are passed
      // over.
      if (!s) continue;
      for (size_t i = 0; i < s->colliders.size(); ++i) {
        const ColliderRecord& r = registry.record(s->colliders[i]);
        // A negative owner means no body. Without the first test, a sensor with owner -1 would
        // skip every collider whose owner is also -1.
        if (sensor.owner >= 0 && r.owner == sensor.owner) continue;  // its own body
        if (ownStatic && registry.MotionOf(r) == Motion::Static) continue;
        const Collider& c = *r.collider;
        if (!c.enabled() || !c.gameObject()->activeInHierarchy()) continue;
        // The index i is passed on as well, so the order of s->colliders matters, not just its
        // content.
        if (!VolumeOverlap::TouchesPart(volume, *s, i, o->getWorldTransform())) continue;
        ContactTracker::Pair p;
        // The smaller id goes first, so ids 7 and 3 give a = 3 and b = 7 whichever of the two is
        // the sensor.
        p.a = std::min(own.collider->worldId, c.worldId);
        p.b = std::max(own.collider->worldId, c.worldId);
        p.kind = ContactTracker::Kind::Trigger;
        out.push_back(p);
      }
    }
  }
}

}  // namespace Engine::PhysicsDetail
