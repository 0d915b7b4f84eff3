#pragma once
// The dynamics world, with fast bodies swept once a step where once is enough.
//
// A fast body (continuous collision on, moving more than its threshold in a step) is swept twice
// by the library: before the contacts are solved, along the motion it would make, to place a
// contact ahead of it; and after, along the motion it will make, to stop it at the first surface
// it would cross. For a ball rolling down an open stretch of track both sweeps find nothing.
//
// Here the first sweep is made first with a slightly larger sphere, asking only whether anything
// lies on the path. A body whose widened path is clear gets no contact ahead (the library's sweep
// would find nothing either). After the solve, a body whose widened path was clear, whose solved
// motion stays within that widened path, and whose reach this step meets no other moving solid
// (bodies move during the second sweep, so only the still scenery is covered by the first),
// cannot meet anything in the second sweep either, so it is moved without it. Every other body
// is swept by the library's own code, exactly as before.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace Engine::PhysicsDetail {

class SweptWorld : public btDiscreteDynamicsWorld {
 public:
  // How much larger than the swept sphere the first look is, and how far the solved end of a
  // step may lie from the first look's path for it to still cover the step.
  static constexpr btScalar kWiden = 0.02f;
  static constexpr btScalar kStray = 0.01f;
  // Room kept between the reach of two moving solids for neither to need the other's sweep.
  static constexpr btScalar kReachGap = 0.02f;

  struct Counts {
    int64_t swept = 0;    // fast bodies looked along their path
    int64_t clear = 0;    // ... whose widened path was clear
    int64_t unswept = 0;  // ... moved without the second sweep
  };

  SweptWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
             btConstraintSolver* solver, btCollisionConfiguration* config);

  const Counts& counts() const { return counts_; }

 protected:
  void createPredictiveContacts(btScalar timeStep) override;
  void integrateTransforms(btScalar timeStep) override;

 private:
  struct Path {
    btRigidBody* body = nullptr;
    btVector3 from{0, 0, 0}, to{0, 0, 0};
    btVector3 reachMin{0, 0, 0}, reachMax{0, 0, 0};      // where its surface may be this step
    btTransform predicted = btTransform::getIdentity();  // where the solved motion takes it
    bool clear = false;  // nothing on the widened path (later: and nothing can reach it)
  };

  // True when the library would sweep `body` this stage; `predicted` is where it would go.
  bool Sweeps(btRigidBody& body, btScalar timeStep, btTransform& predicted) const;
  bool WidenedPathClear(btRigidBody& body, const btTransform& predicted);
  // Marks the clear bodies whose solved motion no other moving solid can reach.
  void FindUnreached(btScalar timeStep);

  std::vector<Path> paths_;  // one per body of the library's list of moving bodies, this step
  std::vector<btRigidBody*> unclear_;
  std::vector<btRigidBody*> met_, metBefore_;  // had something on their path (by address)
  std::vector<int> order_;
  Counts counts_;
};

}  // namespace Engine::PhysicsDetail
