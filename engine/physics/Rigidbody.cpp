/*
 * Setters store a value and raise its bit in `dirty`, which a later sync reads to push only the
 * changed values into the simulation. Velocities are filtered by the kinematic state and
 * constraints in force at the time of the call.
 */
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {
glm::vec3 Freeze(glm::vec3 v, uint32_t c, uint32_t bx, uint32_t by, uint32_t bz) {
  if (c & bx) v.x = 0.0f;
  if (c & by) v.y = 0.0f;
  if (c & bz) v.z = 0.0f;
  return v;
}
}  // namespace

void Rigidbody::SetVelocity(const glm::vec3& v) {
  velocity_ = kinematic_
                  ? glm::vec3(0.0f)
                  : Freeze(v, constraints_, kFreezePositionX, kFreezePositionY, kFreezePositionZ);
  dirty |= kVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  angularVelocity_ =
      kinematic_ ? glm::vec3(0.0f)
                 : Freeze(w, constraints_, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ);
  dirty |= kAngular;
}

void Rigidbody::SetKinematic(bool k) {
  if (k == kinematic_) return;
  kinematic_ = k;
  if (k) {
    velocity_ = glm::vec3(0.0f);
    angularVelocity_ = glm::vec3(0.0f);
    ClearForces();
  }
  dirty |= kKinematic | kVelocity | kAngular;
}

void Rigidbody::SetUseGravity(bool g) {
  useGravity_ = g;
  dirty |= kGravity;
}

void Rigidbody::SetMass(float m) {
  // Zero, negative and NaN masses all fail the test and become 1e-4, because Bullet takes a mass
  // of zero as immovable.
  mass_ = m > 0.0f ? m : 1e-4f;
  dirty |= kMass;
}

void Rigidbody::SetConstraints(uint32_t c) {
  constraints_ = c;
  dirty |= kConstraints;
}

}  // namespace Engine
