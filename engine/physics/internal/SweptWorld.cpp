#include "engine/physics/internal/SweptWorld.h"

#include <algorithm>

#include "engine/physics/internal/PathLook.h"

namespace Engine::PhysicsDetail {
namespace {

// Whether `point` lies within `slack` of the segment from `a` to `b`.
bool NearSegment(const btVector3& point, const btVector3& a, const btVector3& b, btScalar slack) {
  const btVector3 d = b - a;
  const btScalar length2 = d.length2();
  const btScalar t =
      length2 > 0 ? btClamped((point - a).dot(d) / length2, btScalar(0), btScalar(1)) : btScalar(0);
  return (point - (a + d * t)).length2() <= slack * slack;
}

// How far the body's surface reaches from its origin, whatever its turn.
btScalar ReachRadius(const btRigidBody& body) {
  const btCollisionShape* shape = body.getCollisionShape();
  btScalar radius;
  if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    radius = static_cast<const btSphereShape*>(shape)->getRadius();
  } else {
    btVector3 center;
    shape->getBoundingSphere(center, radius);
    radius += center.length();
  }
  return std::max(radius, body.getCcdSweptSphereRadius());
}

}  // namespace

SweptWorld::SweptWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                       btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

bool SweptWorld::Sweeps(btRigidBody& body, btScalar timeStep, btTransform& predicted) const {
  if (!body.isActive() || body.isStaticOrKinematicObject()) return false;
  body.predictIntegratedTransform(timeStep, predicted);
  const btScalar motion2 = (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
  const btScalar threshold2 = body.getCcdSquareMotionThreshold();
  return getDispatchInfo().m_useContinuous && threshold2 != 0 && threshold2 < motion2 &&
         body.getCollisionShape()->isConvex();
}

bool SweptWorld::WidenedPathClear(btRigidBody& body, const btTransform& predicted) {
  return !AnythingNearPath(*this, body, body.getWorldTransform().getOrigin(), predicted.getOrigin(),
                           body.getCcdSweptSphereRadius() + kWiden);
}

void SweptWorld::createPredictiveContacts(btScalar timeStep) {
  releasePredictiveContacts();
  const int n = m_nonStaticRigidBodies.size();
  paths_.resize(static_cast<size_t>(n));
  unclear_.clear();
  met_.clear();
  btTransform predicted;
  for (int i = 0; i < n; ++i) {
    Path& p = paths_[static_cast<size_t>(i)];
    p = Path{};
    p.body = m_nonStaticRigidBodies[i];
    if (Sweeps(*p.body, timeStep, predicted)) {
      ++counts_.swept;
      // A body that met something last step most likely meets it again: straight to the
      // library's sweep, without the widened look first.
      const bool metBefore = std::binary_search(metBefore_.begin(), metBefore_.end(), p.body);
      p.from = p.body->getWorldTransform().getOrigin();
      p.to = predicted.getOrigin();
      p.clear = !metBefore && WidenedPathClear(*p.body, predicted);
      if (!p.clear) {
        if (!metBefore) met_.push_back(p.body);
        unclear_.push_back(p.body);
        continue;
      }
      ++counts_.clear;
    }
    p.body->setHitFraction(1);  // as the library's sweep leaves a body it passes over
  }
  // The library's own sweep, in the same order, for the bodies with something on their path.
  if (!unclear_.empty())
    createPredictiveContactsInternal(unclear_.data(), static_cast<int>(unclear_.size()), timeStep);
  // Which way a body goes only decides the cost, never the result.
  for (int i = 0; i < m_predictiveManifolds.size(); ++i)
    met_.push_back(static_cast<btRigidBody*>(
        const_cast<btCollisionObject*>(m_predictiveManifolds[i]->getBody0())));
  std::sort(met_.begin(), met_.end());
  metBefore_.swap(met_);
}

void SweptWorld::FindUnreached(btScalar timeStep) {
  const btVector3 gap(kReachGap / 2, kReachGap / 2, kReachGap / 2);
  order_.clear();
  for (size_t i = 0; i < paths_.size(); ++i) {
    Path& p = paths_[i];
    btRigidBody& body = *p.body;
    if (p.clear &&
        (!Sweeps(body, timeStep, p.predicted) || body.getWorldTransform().getOrigin() != p.from ||
         !NearSegment(p.predicted.getOrigin(), p.from, p.to, kStray)))
      p.clear = false;
    if (!body.hasContactResponse()) continue;
    if (body.isActive() && !body.isStaticOrKinematicObject()) {
      // Anywhere between where it is and where its solved motion takes it.
      if (!p.clear) body.predictIntegratedTransform(timeStep, p.predicted);
      const btVector3& a = body.getWorldTransform().getOrigin();
      const btVector3& b = p.predicted.getOrigin();
      const btScalar r = ReachRadius(body);
      const btVector3 reach = gap + btVector3(r, r, r);
      p.reachMin = a;
      p.reachMin.setMin(b);
      p.reachMax = a;
      p.reachMax.setMax(b);
      p.reachMin -= reach;
      p.reachMax += reach;
    } else {
      // It does not move during the step.
      body.getCollisionShape()->getAabb(body.getWorldTransform(), p.reachMin, p.reachMax);
      p.reachMin -= gap;
      p.reachMax += gap;
    }
    order_.push_back(static_cast<int>(i));
  }
  std::sort(order_.begin(), order_.end(), [this](int a, int b) {
    return paths_[static_cast<size_t>(a)].reachMin.z() <
           paths_[static_cast<size_t>(b)].reachMin.z();
  });
  btOverlappingPairCache& pairs = *getBroadphase()->getOverlappingPairCache();
  for (size_t x = 0; x < order_.size(); ++x) {
    Path& a = paths_[static_cast<size_t>(order_[x])];
    for (size_t y = x + 1; y < order_.size(); ++y) {
      Path& b = paths_[static_cast<size_t>(order_[y])];
      if (b.reachMin.z() > a.reachMax.z()) break;
      if ((!a.clear && !b.clear) || b.reachMin.x() > a.reachMax.x() ||
          a.reachMin.x() > b.reachMax.x() || b.reachMin.y() > a.reachMax.y() ||
          a.reachMin.y() > b.reachMax.y())
        continue;
      if (a.clear && SweepMayMeet(*a.body, *b.body, pairs, *getDispatcher())) a.clear = false;
      if (b.clear && SweepMayMeet(*b.body, *a.body, pairs, *getDispatcher())) b.clear = false;
    }
  }
}

void SweptWorld::integrateTransforms(btScalar timeStep) {
  const int n = m_nonStaticRigidBodies.size();
  bool same =
      n > 0 && paths_.size() == static_cast<size_t>(n) && !m_applySpeculativeContactRestitution;
  for (int i = 0; same && i < n; ++i)
    same = paths_[static_cast<size_t>(i)].body == m_nonStaticRigidBodies[i];
  if (!same) {
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    return;
  }
  FindUnreached(timeStep);
  // Bodies in their order, as the library moves them: a later body's sweep sees the earlier
  // ones where they went.
  btRigidBody** bodies = &m_nonStaticRigidBodies[0];
  int run = 0;
  for (int i = 0; i < n; ++i) {
    Path& p = paths_[static_cast<size_t>(i)];
    if (!p.clear) continue;
    if (i > run) integrateTransformsInternal(bodies + run, i - run, timeStep);
    run = i + 1;
    ++counts_.unswept;
    p.body->setHitFraction(1);
    p.body->proceedToTransform(p.predicted);
  }
  if (n > run) integrateTransformsInternal(bodies + run, n - run, timeStep);
  paths_.clear();
}

}  // namespace Engine::PhysicsDetail
