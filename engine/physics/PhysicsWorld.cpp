/*
 * Drives one Bullet simulation on behalf of a scene, handing the real work to helpers kept behind
 * a private struct. A fixed step runs sync, simulate, write back, sensor test, event update, and
 * each stage reads what the one before it left in the shared context and registry. Overlap queries
 * read the same registry without syncing, so they answer from the last sync.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/internal/BulletContext.h"
#include "engine/physics/internal/ColliderRegistry.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/OverlapQuery.h"
#include "engine/physics/internal/SensorQuery.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {
constexpr size_t kLeftRoom = 1024;
}  // namespace

struct PhysicsWorld::Impl {
  // Declared before the registry, which holds on to it from construction: members are built in
  // this order and destroyed in reverse, so the context outlives its user.
  BulletContext context;
  ColliderRegistry registry{context};
  ContactTracker contacts;
  OverlapQuery overlap;
  SensorQuery sensors;
  std::vector<ContactTracker::Pair> sensed;
  std::vector<uint32_t> left;

  void Sync(Scene& scene) {
    // Room for a busy step at once (a crash's debris leaving together), not grown step by step.
    if (left.capacity() < kLeftRoom) left.reserve(kLeftRoom);
    left.clear();
    registry.Sync(scene, left);
    // Ids that left are forgotten before the next contact update, so that update does not compare
    // against colliders already gone.
    contacts.Forget(left);
  }
};

static_assert(PhysicsWorld::kGravity == BulletContext::kGravity);

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, not in the header, because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(Scene& scene, double step) {
  impl_->Sync(scene);
  // One step of exactly the fixed length: no internal substeps, no interpolation.
  const auto dt = static_cast<btScalar>(step);
  // With zero as the substep limit Bullet advances by the whole dt in a single step.
  impl_->context.world().stepSimulation(dt, 0, dt);
  ++steps_;
  impl_->registry.WriteBack();
  impl_->sensors.Collect(impl_->context, impl_->registry, impl_->sensed);
  impl_->contacts.Update(impl_->context.dispatcher(), impl_->registry, impl_->sensed);
}

void PhysicsWorld::SyncTransforms(Scene& scene) { impl_->Sync(scene); }

void PhysicsWorld::StepAlone(double step, int steps) {
  const auto dt = static_cast<btScalar>(step);
  for (int i = 0; i < steps; ++i) impl_->context.world().stepSimulation(dt, 0, dt);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  impl_->context.SetLayerCollision(a, b, collide);
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->context.LayersCollide(a, b); }

void PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                              const glm::quat& rotation, uint32_t layerMask,
                              std::vector<Collider*>& out) {
  out.clear();
  impl_->overlap.Box(impl_->context, impl_->registry, center, halfExtents, rotation, layerMask,
                     out);
}

void PhysicsWorld::OverlapBoxAmong(const std::vector<Collider*>& among, const glm::vec3& center,
                                   const glm::vec3& halfExtents, const glm::quat& rotation,
                                   std::vector<Collider*>& out) {
  // `among` must not be the same vector as `out`, or this would empty the candidates before they
  // are tested.
  out.clear();
  OverlapQuery::Among(impl_->registry, among, center, halfExtents, rotation, out);
}

size_t PhysicsWorld::objectCount() const { return impl_->registry.objectCount(); }

}  // namespace Engine
