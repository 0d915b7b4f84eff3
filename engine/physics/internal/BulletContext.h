#pragma once
// The simulated world itself: collision configuration, dispatcher, broadphase, solver and the
// dynamics world, plus the layer table that decides which layers meet.
//
// Each layer is one group bit; a layer's mask holds the layers it meets. Every object is added
// with its explicit group and mask. A pair filter also drops pairs that can never matter: two
// colliders of the same body, and pairs with neither a dynamic side nor a trigger with a moving
// side (static against static, kinematic against static, ...).
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>

#include "engine/physics/internal/SweptWorld.h"

namespace Engine::PhysicsDetail {

class BulletContext {
 public:
  static constexpr int kLayers = 32;
  static constexpr float kGravity = -9.81f;

  BulletContext();
  ~BulletContext();
  BulletContext(const BulletContext&) = delete;
  BulletContext& operator=(const BulletContext&) = delete;

  SweptWorld& world() { return *world_; }
  const SweptWorld& world() const { return *world_; }
  btCollisionDispatcher& dispatcher() { return *dispatcher_; }

  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  // The group bit and mask an object on `layer` is added with.
  static int GroupOf(int layer);
  int MaskOf(int layer) const;
  // Bumped whenever the layer table changes, so objects can be re-filtered.
  uint64_t layerEpoch() const { return layerEpoch_; }

  // Adds an object with the filter of its layer; one that `meets` nothing gets an empty mask.
  void Add(btRigidBody& body, int layer, bool meets = true);
  void Remove(btRigidBody& body);

 private:
  struct BoxSphere : btSphereBoxCollisionAlgorithm::CreateFunc {
    BoxSphere() { m_swapped = true; }
  };
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
  BoxSphere boxSphere_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<SweptWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::array<uint32_t, kLayers> masks_{};
  uint64_t layerEpoch_ = 1;
};

// Clamps a layer number into 0..31 (out-of-range layers behave as layer 0).
int ClampLayer(int layer);

}  // namespace Engine::PhysicsDetail
