/*
 * Carries a Rigidbody's values into its Bullet body before a step and the simulated motion back
 * after it. ApplyAll pushes everything, while ApplyChanges follows the `dirty` bits; both finish
 * with surface values and forces, which have no bit. Mass comes before gravity and factors before
 * velocities, because each later step uses what the earlier one set.
 */
#include "engine/physics/internal/BodySync.h"

#include "engine/physics/internal/BulletContext.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsRecords.h"
#include "engine/scene/GameObject.h"

namespace Engine::PhysicsDetail {
namespace {
// Turns freeze bits into a per-axis multiplier: freezing position X and Z (c = 5) gives (0, 1, 0).
btVector3 Factor(uint32_t c, uint32_t bx, uint32_t by, uint32_t bz) {
  return btVector3((c & bx) ? 0 : 1, (c & by) ? 0 : 1, (c & bz) ? 0 : 1);
}
}  // namespace

int BodySync::Role(const Rigidbody& rb) { return rb.isKinematic() ? kRoleKinematic : kRoleDynamic; }

void BodySync::ApplyMass(btRigidBody& body, const Rigidbody& rb) {
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (rb.isKinematic()) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // Written after setMassProps, which marks a zero-mass body as static; `flags` was read earlier
    // with that bit cleared, so the body ends up kinematic only.
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
    body.setMassProps(rb.mass(), inertia);
    body.setCollisionFlags(flags);
    // A plain activate cannot leave DISABLE_DEACTIVATION, so a body that was kinematic would
    // otherwise never be able to sleep again.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();
  body.setUserIndex3(Role(rb));
  // Bullet keeps gravity as a force scaled by mass, so it is set again whenever the mass changes.
  ApplyGravity(body, rb);
}

void BodySync::ApplyGravity(btRigidBody& body, const Rigidbody& rb) {
  // The world's gravity is never pushed onto bodies; each gets its own (or none).
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  const bool falls = rb.useGravity() && !rb.isKinematic();
  body.setGravity(btVector3(0, falls ? BulletContext::kGravity : 0, 0));
  if (falls) body.activate();
}

void BodySync::ApplyFactors(btRigidBody& body, const Rigidbody& rb) {
  const uint32_t c = rb.constraints();
  body.setLinearFactor(Factor(c, kFreezePositionX, kFreezePositionY, kFreezePositionZ));
  body.setAngularFactor(Factor(c, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
  // Factors only scale later impulses, so motion already under way on a frozen axis is removed
  // here: (3, -2, 1) with X frozen becomes (0, -2, 1).
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
}

void BodySync::ApplyVelocity(btRigidBody& body, const Rigidbody& rb) {
  if (rb.isKinematic()) return;
  // The factor is applied again because constraints may have been set after the velocity was
  // stored.
  body.setLinearVelocity(ToBt(rb.velocity()) * body.getLinearFactor());
  body.activate(true);
}

void BodySync::ApplyAngular(btRigidBody& body, const Rigidbody& rb) {
  if (rb.isKinematic()) return;
  body.setAngularVelocity(ToBt(rb.angularVelocity()) * body.getAngularFactor());
  body.activate(true);
}

void BodySync::ApplySurface(btRigidBody& body, const Rigidbody& rb, float sweepRadius) {
  body.setFriction(rb.friction);
  body.setRestitution(rb.restitution);
  body.setRollingFriction(rb.rollingFriction);
  body.setDamping(btClamped(rb.drag, 0.0f, 1.0f), btClamped(rb.angularDrag, 0.0f, 1.0f));
  if (rb.continuousCollision && sweepRadius > 0.0f) {
    body.setCcdMotionThreshold(kCcdMotionThreshold);
    body.setCcdSweptSphereRadius(kCcdSweptFactor * sweepRadius);
  } else {
    // A zero threshold turns Bullet's motion sweep off.
    body.setCcdMotionThreshold(0);
    body.setCcdSweptSphereRadius(0);
  }
}

void BodySync::ApplyForces(btRigidBody& body, Rigidbody& rb) {
  const glm::vec3 f = rb.pendingForce(), t = rb.pendingTorque();
  // Cleared before the early return, so forces added to a kinematic body do not pile up and act
  // once it turns dynamic. With nothing pending, a sleeping body is left asleep.
  rb.ClearForces();
  if (rb.isKinematic() || (f == glm::vec3(0.0f) && t == glm::vec3(0.0f))) return;
  // Integrated over the next step: velocity change = force * step / mass.
  body.applyCentralForce(ToBt(f));
  body.applyTorque(ToBt(t));
  body.activate(true);
}

void BodySync::ApplyAll(btRigidBody& body, Rigidbody& rb, float sweepRadius) {
  ApplyMass(body, rb);
  ApplyFactors(body, rb);
  ApplyVelocity(body, rb);
  ApplyAngular(body, rb);
  ApplySurface(body, rb, sweepRadius);
  ApplyForces(body, rb);
  rb.dirty = 0;
}

bool BodySync::ApplyChanges(btRigidBody& body, Rigidbody& rb, float sweepRadius) {
  const uint32_t d = rb.dirty;
  rb.dirty = 0;
  // Compared before ApplyMass rewrites the body's flags. Switching to kinematic and back between
  // two syncs gives false.
  const bool toggled = (d & Rigidbody::kKinematic) && rb.isKinematic() != body.isKinematicObject();
  // ApplyMass ends by setting gravity, so the gravity bit needs its own call only when this branch
  // is not taken.
  if (d & (Rigidbody::kKinematic | Rigidbody::kMass))
    ApplyMass(body, rb);
  else if (d & Rigidbody::kGravity)
    ApplyGravity(body, rb);
  if (d & Rigidbody::kConstraints) ApplyFactors(body, rb);
  if (d & Rigidbody::kVelocity) ApplyVelocity(body, rb);
  if (d & Rigidbody::kAngular) ApplyAngular(body, rb);
  ApplySurface(body, rb, sweepRadius);
  ApplyForces(body, rb);
  return toggled;
}

// Moves the interpolation state along with the pose, so the jump leaves no gap that could pass for
// motion. Velocities are kept, and the body is woken so that it reacts to its new surroundings.
void BodySync::Teleport(btRigidBody& body, const btTransform& pose) {
  body.setCenterOfMassTransform(pose);
  body.setInterpolationWorldTransform(pose);
  body.setInterpolationLinearVelocity(body.getLinearVelocity());
  body.setInterpolationAngularVelocity(body.getAngularVelocity());
  body.activate(true);
}

void BodySync::WriteBack(const btRigidBody& body, Rigidbody& rb) {
  const btTransform& pose = body.getWorldTransform();
  Transform& t = rb.gameObject()->transform();
  t.SetPosition(ToGlm(pose.getOrigin()));
  t.SetRotation(ToGlm(pose.getRotation()));
  // StoreSimulated bypasses the setters and raises no `dirty` bit; otherwise the next sync would
  // push the same velocities back and wake every sleeping body.
  rb.StoreSimulated(ToGlm(body.getLinearVelocity()), ToGlm(body.getAngularVelocity()));
}

}  // namespace Engine::PhysicsDetail
