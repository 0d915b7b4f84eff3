#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace Engine::PhysicsDetail {
namespace {

constexpr size_t kForgetRoom = 1024;

using Hook = void (Behaviour::*)(const Contact&);

Hook HookFor(ContactTracker::Kind kind, ContactTracker::Phase phase) {
  using P = ContactTracker::Phase;
  if (kind == ContactTracker::Kind::Trigger) {
    return phase == P::Enter  ? &Behaviour::OnTriggerEnter
           : phase == P::Stay ? &Behaviour::OnTriggerStay
                              : &Behaviour::OnTriggerExit;
  }
  return phase == P::Enter  ? &Behaviour::OnCollisionEnter
         : phase == P::Stay ? &Behaviour::OnCollisionStay
                            : &Behaviour::OnCollisionExit;
}

// Calls `hook` on the enabled behaviours of `o` while it is active. Hooks may add components or
// deactivate the object, so the list is walked by index and the object re-checked.
void CallOn(GameObject* o, Hook hook, const Contact& contact) {
  const auto& behaviours = o->behaviours();
  for (size_t i = 0; i < behaviours.size(); ++i) {
    if (!o->activeInHierarchy()) return;
    Behaviour* b = behaviours[i];
    if (b->enabled()) (b->*hook)(contact);
  }
}

// The shape a contact point lies on and its world pose now: the compound child `index` for a
// compound object, else the object's own shape.
const btCollisionShape* PartOf(const btCollisionObject& o, int index, btTransform& pose) {
  const btCollisionShape* shape = o.getCollisionShape();
  pose = o.getWorldTransform();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (index < 0 || index >= compound->getNumChildShapes()) return nullptr;
    pose = pose * compound->getChildTransform(index);
    return compound->getChildShape(index);
  }
  return shape;
}

// Where a contact's point on one side lies after the step. A sphere's point is the surface point
// facing the other side (`towards`), so a ball that slid or rolled along a surface is still
// touching it; other shapes carry their contact point rigidly.
btVector3 PointNow(const btCollisionObject& o, int index, const btVector3& localPoint,
                   const btVector3& towards) {
  btTransform pose;
  const btCollisionShape* shape = PartOf(o, index, pose);
  if (shape && shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    return pose.getOrigin() + towards * static_cast<const btSphereShape*>(shape)->getRadius();
  return o.getWorldTransform()(localPoint);
}

// The separation of a contact point measured at the poses after the step. The manifold itself is
// left as the simulation made it (its points warm-start the next step).
btScalar DistanceNow(const btPersistentManifold& m, const btManifoldPoint& pt) {
  const btVector3& n = pt.m_normalWorldOnB;  // points from B towards A
  const btVector3 onA = PointNow(*m.getBody0(), pt.m_index0, pt.m_localPointA, -n);
  const btVector3 onB = PointNow(*m.getBody1(), pt.m_index1, pt.m_localPointB, n);
  return (onA - onB).dot(n);
}

}  // namespace

void ContactTracker::Forget(const std::vector<uint32_t>& ids) {
  if (ids.empty() || previous_.empty()) return;
  // Room for a busy step at once (a crash's debris leaving together), not grown step by step.
  if (forget_.capacity() < kForgetRoom) forget_.reserve(kForgetRoom);
  forget_ = ids;
  std::sort(forget_.begin(), forget_.end());
  auto gone = [&](uint32_t id) { return std::binary_search(forget_.begin(), forget_.end(), id); };
  std::erase_if(previous_, [&](const Pair& p) { return gone(p.a) || gone(p.b); });
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, const ColliderRegistry& registry,
                             const std::vector<Pair>& sensed) {
  current_.assign(sensed.begin(), sensed.end());
  const int n = dispatcher.getNumManifolds();
  for (int m = 0; m < n; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const SimObject* s0 = registry.SimOf(*manifold->getBody0());
    const SimObject* s1 = registry.SimOf(*manifold->getBody1());
    if (!s0 || !s1) continue;
    for (int k = 0; k < manifold->getNumContacts(); ++k) {
      const btManifoldPoint& pt = manifold->getContactPoint(k);
      // The manifold was found before the bodies moved this step; measure it again at their
      // new places so a body launched away reports its exit on the step it leaves, not later.
      if (DistanceNow(*manifold, pt) >= kTouchDistance) continue;
      const int c0 = s0->ColliderAt(pt.m_index0), c1 = s1->ColliderAt(pt.m_index1);
      if (c0 < 0 || c1 < 0 || c0 == c1) continue;
      const ColliderRecord& r0 = registry.record(c0);
      const ColliderRecord& r1 = registry.record(c1);
      if (r0.owner >= 0 && r0.owner == r1.owner) continue;  // two parts of one body
      const Motion m0 = registry.MotionOf(r0), m1 = registry.MotionOf(r1);
      Pair p;
      if (r0.params.trigger || r1.params.trigger) {
        if (m0 == Motion::Static && m1 == Motion::Static) continue;
        p.kind = Kind::Trigger;
      } else {
        if (m0 != Motion::Dynamic && m1 != Motion::Dynamic) continue;
        p.kind = Kind::Collision;
      }
      p.a = std::min(r0.collider->worldId, r1.collider->worldId);
      p.b = std::max(r0.collider->worldId, r1.collider->worldId);
      current_.push_back(p);
    }
  }
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher, const ColliderRegistry& registry,
                            const std::vector<Pair>& sensed) {
  Collect(dispatcher, registry, sensed);
  events_.clear();
  size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
      events_.push_back({previous_[i++], Phase::Exit});
    } else if (i == previous_.size() || current_[j] < previous_[i]) {
      events_.push_back({current_[j++], Phase::Enter});
    } else {
      events_.push_back({current_[j++], Phase::Stay});
      ++i;
    }
  }
  previous_.swap(current_);
  // Handlers may change the scene (even add colliders); the event list is already fixed.
  for (const Event& e : events_) Deliver(e.pair, e.phase, registry);
}

void ContactTracker::Deliver(const Pair& p, Phase phase, const ColliderRegistry& registry) const {
  // Copied out first: a handler may make the registry grow.
  struct Side {
    Collider* collider;
    GameObject* body;
    bool trigger;
  };
  auto sideOf = [&](uint32_t id) {
    const ColliderRecord& r = registry.record(static_cast<int>(id) - 1);
    return Side{r.collider, registry.BodyObjectOf(r), r.params.trigger};
  };
  const Side a = sideOf(p.a), b = sideOf(p.b);
  const Hook hook = HookFor(p.kind, phase);
  auto deliver = [&](const Side& self, const Side& other) {
    Contact contact;
    contact.other = other.collider;
    contact.otherObject = other.collider->gameObject();
    contact.otherIsTrigger = other.trigger;
    GameObject* own = self.collider->gameObject();
    CallOn(own, hook, contact);
    if (self.body && self.body != own) CallOn(self.body, hook, contact);
  };
  deliver(a, b);
  deliver(b, a);
}

}  // namespace Engine::PhysicsDetail
