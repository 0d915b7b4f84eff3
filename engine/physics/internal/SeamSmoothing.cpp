/*
 * Flattens sphere contacts on marked boxes as Bullet adds them to a manifold. The hook works out
 * which side is the box and hands both wrappers to Smooth, which rebuilds the contact from their
 * world poses and uses the old normal only to decide whether to act. No state is held between
 * calls.
 */
#include "engine/physics/internal/SeamSmoothing.h"

#include <cmath>

namespace Engine::PhysicsDetail {
namespace {

// The mark is read from the shape, not the object, so one flagged child of a compound can be told
// from its siblings.
bool IsSmoothBox(const btCollisionObjectWrapper* w) {
  const btCollisionShape* s = w->getCollisionShape();
  return s->getShapeType() == BOX_SHAPE_PROXYTYPE &&
         s->getUserIndex() == SeamSmoothing::kSmoothTopMark;
}

bool IsSphere(const btCollisionObjectWrapper* w) {
  return w->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

}  // namespace

bool SeamSmoothing::OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                   const btCollisionObjectWrapper* b, int, int) {
  if (IsSmoothBox(b) && IsSphere(a)) return Smooth(cp, *b, *a, true);
  if (IsSmoothBox(a) && IsSphere(b)) return Smooth(cp, *a, *b, false);
  return false;
}

bool SeamSmoothing::Smooth(btManifoldPoint& cp, const btCollisionObjectWrapper& box,
                           const btCollisionObjectWrapper& sphere, bool boxIsB) {
  const btTransform& boxPose = box.getWorldTransform();
  const btMatrix3x3& basis = boxPose.getBasis();
  // The upper face: the box axis closest to world up, pointing up.
  int axis = 0;
  // Row 1 holds the world y part of each box axis. A box turned 90 degrees about z has the row (1,
  // 0, 0), so axis 0 is picked and its half extent is the one used below.
  for (int i = 1; i < 3; ++i)
    if (std::fabs(basis[1][i]) > std::fabs(basis[1][axis])) axis = i;
  btVector3 up = basis.getColumn(axis);
  if (up.y() < 0) up = -up;

  // Bullet's normal points from B towards A, so it is negated when the box is A.
  const btVector3 fromBox = boxIsB ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
  if (fromBox.dot(up) <= kMostlyUp) return false;

  const auto* shape = static_cast<const btBoxShape*>(box.getCollisionShape());
  const btScalar half = shape->getHalfExtentsWithMargin()[axis];
  const btScalar radius =
      static_cast<const btSphereShape*>(sphere.getCollisionShape())->getRadius();
  const btVector3 centre = sphere.getWorldTransform().getOrigin();
  const btVector3 onFace = boxPose.getOrigin() + up * half;
  const btScalar height = (centre - onFace).dot(up);  // of the sphere's centre above the face
  // This foot point is not clamped to the face's edges, so level neighbouring tiles give the same
  // distance at their seam.
  const btVector3 pointOnBox = centre - up * height;
  const btVector3 pointOnSphere = centre - up * radius;

  // Distances are (A - B) . normalOnB; A is the manifold's first object.
  if (boxIsB) {
    cp.m_normalWorldOnB = up;
    cp.m_positionWorldOnA = pointOnSphere;
    cp.m_positionWorldOnB = pointOnBox;
  } else {
    cp.m_normalWorldOnB = -up;
    cp.m_positionWorldOnA = pointOnBox;
    cp.m_positionWorldOnB = pointOnSphere;
  }
  // With radius 0.5 and the centre 0.48 above the face this is -0.02, a penetration.
  cp.m_distance1 = height - radius;
  const btCollisionObject* objA = boxIsB ? sphere.getCollisionObject() : box.getCollisionObject();
  const btCollisionObject* objB = boxIsB ? box.getCollisionObject() : sphere.getCollisionObject();
  // The objects' own poses are needed here, since the wrapper of a compound's child is posed at
  // the child, not at the body.
  cp.m_localPointA = objA->getWorldTransform().invXform(cp.m_positionWorldOnA);
  cp.m_localPointB = objB->getWorldTransform().invXform(cp.m_positionWorldOnB);
  return true;
}

}  // namespace Engine::PhysicsDetail
