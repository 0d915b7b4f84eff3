#include "engine/physics/internal/BulletContext.h"

#include "engine/physics/internal/BulletHeap.h"
#include "engine/physics/internal/PhysicsRecords.h"
#include "engine/physics/internal/SeamSmoothing.h"

namespace Engine::PhysicsDetail {
namespace {

// Surfaces in contact average their friction and bounciness (the simulation multiplies them by
// default, which makes a bouncy ball on a dead floor never bounce).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

void InstallGlobalCallbacks() {
  // These are process-wide; every world installs the same stateless functions.
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  gContactAddedCallback = &SeamSmoothing::OnContactAdded;
}

class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
    if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (a->getUserIndex2() >= 0 && a->getUserIndex2() == b->getUserIndex2()) return false;
    const int ra = a->getUserIndex3(), rb = b->getUserIndex3();
    if ((ra | rb) & kRoleDynamic) return true;
    const bool trigger = (ra | rb) & kRoleTrigger;
    const bool moving = (ra | rb) & kRoleKinematic;
    return trigger && moving;
  }
};

// The collision configuration's own pools of contact manifolds and pair algorithms, made and
// written through at start-up. A race holds far fewer at once than the library's default of
// 4096 each; past the pool they come from the kept block lists, which a step frees into again.
btDefaultCollisionConstructionInfo PoolSizes() {
  constexpr int kPool = 512;
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPool;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPool;
  return info;
}

}  // namespace

int ClampLayer(int layer) { return layer >= 0 && layer < BulletContext::kLayers ? layer : 0; }

BulletContext::BulletContext()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<SweptWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                          config_.get())),
      filter_(std::make_unique<PairFilter>()) {
  InstallGlobalCallbacks();
  // A ball against a box is measured directly against the box rounded by its margin, the same
  // surface the general convex test finds by iteration, at a fraction of its cost.
  dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           &sphereBox_);
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                           &boxSphere_);
  // The block lists were installed before main; asking keeps them linked into every program
  // that makes a world.
  (void)BulletHeap::Installed();
  masks_.fill(0xFFFFFFFFu);
  world_->setGravity(btVector3(0, kGravity, 0));
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Moved static colliders update their own bounds; only active objects are refreshed per step.
  world_->setForceUpdateAllAabbs(false);
  // The track streams in piece by piece, which leaves the tree of still objects lopsided unless
  // it is re-placed as it grows: a tenth of its leaves a step (the library's default is a
  // hundredth) keeps it shallow, so sweeps and box queries visit fewer of its nodes.
  broadphase_->m_fupdates = 10;
}

BulletContext::~BulletContext() {
  // Objects are owned and removed by the registry before this runs; drop any leftovers' links.
  for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
    world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

void BulletContext::SetLayerCollision(int a, int b, bool collide) {
  a = ClampLayer(a);
  b = ClampLayer(b);
  if (LayersCollide(a, b) == collide) return;
  if (collide) {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  } else {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  }
  ++layerEpoch_;
}

bool BulletContext::LayersCollide(int a, int b) const {
  return (masks_[ClampLayer(a)] >> ClampLayer(b)) & 1u;
}

int BulletContext::GroupOf(int layer) { return static_cast<int>(1u << ClampLayer(layer)); }
int BulletContext::MaskOf(int layer) const { return static_cast<int>(masks_[ClampLayer(layer)]); }

void BulletContext::Add(btRigidBody& body, int layer, bool meets) {
  world_->addRigidBody(&body, GroupOf(layer), meets ? MaskOf(layer) : 0);
}

void BulletContext::Remove(btRigidBody& body) { world_->removeRigidBody(&body); }

}  // namespace Engine::PhysicsDetail
