#pragma once
// A 3D rigid body. Its values live here; the physics world copies them into the simulation before
// each step (only what code changed) and copies the simulated motion back after it.
// Constraints freeze position axes and rotation axes, both along the world axes (freezing all
// three rotations holds the body's orientation whatever it is); code that sets the transform is
// not bound by them. A continuous force acts over the next step (velocity change = force * step /
// mass). Making a body kinematic zeroes its velocity.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace Engine {

enum Constraint : uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 0,
  kFreezePositionY = 1u << 1,
  kFreezePositionZ = 1u << 2,
  kFreezeRotationX = 1u << 3,
  kFreezeRotationY = 1u << 4,
  kFreezeRotationZ = 1u << 5,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

class Rigidbody : public Component {
 public:
  std::string ClassName() const override { return "Rigidbody"; }

  glm::vec3 velocity() const { return velocity_; }
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const { return angularVelocity_; }  // radians per second
  void SetAngularVelocity(const glm::vec3& w);

  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool k);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool g);
  float mass() const { return mass_; }
  void SetMass(float m);
  uint32_t constraints() const { return constraints_; }
  void SetConstraints(uint32_t c);
  float drag = 0.0f;
  float angularDrag = 0.05f;
  float friction = 0.5f;
  float restitution = 0.0f;
  float rollingFriction = 0.0f;
  bool continuousCollision = false;

  void AddForce(const glm::vec3& f) { force_ += f; }
  void AddTorque(const glm::vec3& t) { torque_ += t; }
  const glm::vec3& pendingForce() const { return force_; }
  const glm::vec3& pendingTorque() const { return torque_; }

  // Used by the physics world.
  void ClearForces() { force_ = glm::vec3(0.0f), torque_ = glm::vec3(0.0f); }
  uint32_t dirty = 0;  // which values code changed since the last sync
  enum Dirty : uint32_t {
    kVelocity = 1,
    kAngular = 2,
    kKinematic = 4,
    kGravity = 8,
    kMass = 16,
    kConstraints = 32
  };
  void StoreSimulated(const glm::vec3& v, const glm::vec3& w) {
    velocity_ = v, angularVelocity_ = w;
  }

 private:
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  glm::vec3 force_{0.0f};
  glm::vec3 torque_{0.0f};
  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  uint32_t constraints_ = kFreezeNone;
};

// A 2D body as the framework's helpers know it. The game itself is 3D; this is data only.
class Rigidbody2D : public Component {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };
  std::string ClassName() const override { return "Rigidbody2D"; }
  glm::vec2 velocity{0.0f};
  float angularVelocity = 0.0f;
  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 1.0f;
  bool simulated = true;
};

}  // namespace Engine
