/*
 * Answers whether a sphere swept along a segment comes near something it could collide with. The
 * broadphase is walked with a ray padded by the sphere's radius, and each entry it reports first
 * passes the filter test, then a distance test chosen by shape type. The cheap tests err towards a
 * yes, so a no can be relied on to skip the full sweep. One hit settles the answer for the whole
 * walk.
 */
#include "engine/physics/internal/PathLook.h"

#include <algorithm>

namespace Engine::PhysicsDetail {
namespace {

// Room beyond the radius: the sweep stops within a thousandth of a touch.
constexpr btScalar kSlack = 0.005f;

// The library's sweep test of one object, asked only whether it touches.
class AnyTouch : public btCollisionWorld::ConvexResultCallback {
 public:
  // Any reported hit is enough. A closest fraction of 0 leaves no room for a nearer one, so
  // further parts of the shape add no work.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override {
    touched = true;
    m_closestHitFraction = 0;
    return 0;
  }
  bool touched = false;
};

btScalar SegmentPointDistance2(const btVector3& a, const btVector3& b, const btVector3& p) {
  const btVector3 d = b - a;
  const btScalar length2 = d.length2();
  // A path of no length keeps t at 0 and avoids dividing by zero. From x = 0 to 10, a point at x =
  // 12 gives 1.2, clamped to 1, so it is measured from the end.
  const btScalar t =
      length2 > 0 ? btClamped((p - a).dot(d) / length2, btScalar(0), btScalar(1)) : btScalar(0);
  return (p - (a + d * t)).length2();
}

// The box's full size (its rounded surface lies inside it) against the box around the path
// grown by `reach`, in the box's own frame.
bool NearBox(const btBoxShape& box, const btTransform& pose, const btVector3& a, const btVector3& b,
             btScalar reach) {
  // Only the path's bounds are compared, so a diagonal passing a corner may count as near. With
  // half 1 and reach 0.5, a path from x = 3 to 2 is rejected, as 1.5 > 1.
  const btVector3 la = pose.invXform(a), lb = pose.invXform(b);
  const btVector3 half = box.getHalfExtentsWithMargin();
  for (int i = 0; i < 3; ++i) {
    if (std::min(la[i], lb[i]) - reach > half[i]) return false;
    if (std::max(la[i], lb[i]) + reach < -half[i]) return false;
  }
  return true;
}

class NearPath : public btBroadphaseRayCallback {
 public:
  NearPath(btCollisionWorld& world, btCollisionObject& me, const btVector3& from,
           const btVector3& to, btScalar radius)
      : world_(world), me_(me), from_(from), to_(to), radius_(radius) {
    // The ray's terms as the library's own sweep sets them.
    const btVector3 along = to - from;
    const btVector3 dir = along.fuzzyZero() ? btVector3(0, 0, 0) : along.normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The direction has unit length, so this is the path's length: (3, 0, 4) gives 5.
    m_lambda_max = dir.dot(along);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Keeps a hit from being overwritten by a later entry that is not near, should the broadphase
    // go on reporting after a false.
    if (met) return false;
    auto& other = *static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!SweepMayMeet(me_, other, *world_.getBroadphase()->getOverlappingPairCache(),
                      *world_.getDispatcher()))
      return true;
    met = Near(other);
    return !met;
  }

  bool met = false;

 private:
  bool Near(const btCollisionObject& other) const {
    const btCollisionShape& shape = *other.getCollisionShape();
    const btTransform& pose = other.getWorldTransform();
    const btScalar reach = radius_ + kSlack;
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      const btScalar r = reach + static_cast<const btSphereShape&>(shape).getRadius();
      return SegmentPointDistance2(from_, to_, pose.getOrigin()) <= r * r;
    }
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
      return NearBox(static_cast<const btBoxShape&>(shape), pose, from_, to_, reach);
    btSphereShape sphere(radius_);
    btTransform a = me_.getWorldTransform(), b = a;
    a.setOrigin(from_);
    b.setOrigin(to_);
    AnyTouch touch;
    btCollisionWorld::objectQuerySingle(&sphere, a, b, const_cast<btCollisionObject*>(&other),
                                        &shape, pose, touch, 0);
    return touch.touched;
  }

  btCollisionWorld& world_;
  btCollisionObject& me_;
  btVector3 from_, to_;
  btScalar radius_;
};

}  // namespace

bool SweepMayMeet(btCollisionObject& me, btCollisionObject& other, btOverlappingPairCache& pairs,
                  btDispatcher& dispatcher) {
  if (&other == &me) return false;
  const btBroadphaseProxy* a = me.getBroadphaseHandle();
  const btBroadphaseProxy* b = other.getBroadphaseHandle();
  // Both sides must accept each other's group; one refusal is enough to rule the pair out.
  if (!(b->m_collisionFilterGroup & a->m_collisionFilterMask) ||
      !(a->m_collisionFilterGroup & b->m_collisionFilterMask))
    return false;
  if (pairs.getOverlapFilterCallback() &&
      !pairs.needsBroadphaseCollision(other.getBroadphaseHandle(), me.getBroadphaseHandle()))
    return false;
  return dispatcher.needsCollision(&me, &other) && dispatcher.needsResponse(&me, &other);
}

bool AnythingNearPath(btCollisionWorld& world, btCollisionObject& me, const btVector3& from,
                      const btVector3& to, btScalar radius) {
  NearPath look(world, me, from, to, radius);
  const btScalar pad = radius + kSlack;
  // The padding widens each entry's bounds, so the thin ray also finds objects the sphere would
  // only graze: radius 0.5 pads 0.505 per axis.
  world.getBroadphase()->rayTest(from, to, look, btVector3(-pad, -pad, -pad),
                                 btVector3(pad, pad, pad));
  return look.met;
}

}  // namespace Engine::PhysicsDetail
