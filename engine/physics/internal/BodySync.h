#pragma once
// Copies a Rigidbody's values into its simulation body (all of them when the body is made, only
// what code changed before each later step) and the simulated motion back afterwards.
//
// Recipes the simulation needs:
// - kinematic: mass 0, the kinematic flag (never the static one, which the mass change sets),
//   no deactivation (a sleeping kinematic body stops following its placement), velocity zero;
//   back to dynamic: flags cleared, mass and inertia restored, gravity set again, woken up;
// - constraints: linear and angular factors; velocities set by code are multiplied by them, since
//   the simulation applies factors to forces and impulses only;
// - a new velocity wakes a sleeping body, which would ignore it otherwise;
// - gravity is kept as a force per body, so it is set again after every mass change.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/Rigidbody.h"

namespace Engine::PhysicsDetail {

class BodySync {
 public:
  static constexpr float kCcdMotionThreshold = 0.25f;
  // The swept sphere of a continuous-collision body, relative to its radius (0.45 for r = 0.5).
  static constexpr float kCcdSweptFactor = 0.9f;

  // Everything, for a body just made (or rebuilt). `sweepRadius` sizes continuous collision.
  static void ApplyAll(btRigidBody& body, Rigidbody& rb, float sweepRadius);
  // Only what code changed since the last sync (the Rigidbody's dirty flags), then the surface
  // values and the pending forces. Returns true when the body switched between kinematic and
  // dynamic (its pair filter must be refreshed).
  static bool ApplyChanges(btRigidBody& body, Rigidbody& rb, float sweepRadius);

  // Moves the body to `pose` at once, keeping its velocities (no velocity spike for kinematics).
  static void Teleport(btRigidBody& body, const btTransform& pose);

  // After a step: the simulated pose into the object's transform and the velocities into `rb`.
  static void WriteBack(const btRigidBody& body, Rigidbody& rb);

  static int Role(const Rigidbody& rb);

 private:
  static void ApplyMass(btRigidBody& body, const Rigidbody& rb);
  static void ApplyGravity(btRigidBody& body, const Rigidbody& rb);
  static void ApplyFactors(btRigidBody& body, const Rigidbody& rb);
  static void ApplyVelocity(btRigidBody& body, const Rigidbody& rb);
  static void ApplyAngular(btRigidBody& body, const Rigidbody& rb);
  static void ApplySurface(btRigidBody& body, const Rigidbody& rb, float sweepRadius);
  static void ApplyForces(btRigidBody& body, Rigidbody& rb);
};

}  // namespace Engine::PhysicsDetail
