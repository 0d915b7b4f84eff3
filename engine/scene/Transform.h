#pragma once
// A scene object's placement: local position, local Euler angles in degrees and local scale,
// relative to the parent object. World values are derived from the parents' and kept until
// something changes: a change of this transform, of any transform above it or of its parent drops
// the kept values of this transform and of everything below it, and the next read computes them
// again with exactly the same arithmetic.
// Euler angles apply in the order z, then x, then y (roll, pitch, yaw), so a yaw turns the whole
// tilted object around the world's up axis.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::vec3& localEulerAngles() const { return localEuler_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalEulerAngles(const glm::vec3& e);
  void SetLocalScale(const glm::vec3& s);
  const glm::quat& localRotation() const;

  // World values: kept ones are read inline, the rest computed (and kept) out of line.
  glm::vec3 position() const {  // world position
    return (kept_ & kWorldPosition) ? worldPosition_ : ComputePosition();
  }
  glm::quat rotation() const {  // world rotation
    return (kept_ & kWorldRotation) ? worldRotation_ : ComputeRotation();
  }
  glm::vec3 eulerAngles() const;  // world rotation as Euler degrees
  glm::vec3 lossyScale() const;   // world scale (component-wise product of the chain)
  void SetPosition(const glm::vec3& world);
  void SetEulerAngles(const glm::vec3& worldEuler);
  void SetRotation(const glm::quat& world);

  const glm::mat4& localMatrix() const;
  const glm::mat4& localToWorld() const {
    return (kept_ & kWorldMatrix) ? worldMatrix_ : ComputeWorldMatrix();
  }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

  GameObject* gameObject() const { return owner_; }
  // Counts every change of this transform; physics uses it to notice moves made by code.
  uint64_t version() const { return version_; }
  // Changes whenever the world placement may have changed since it was last read: a change of
  // this transform, of one above it, or of the parent. Lets callers keep values derived from
  // the world placement (bounds, poses) until it moves.
  uint64_t worldVersion() const { return (kept_ & kWorldKept) ? worldVersion_ : MarkVersionRead(); }
  // The object was given another parent: every world value below it is stale.
  void ParentChanged() { DropWorld(); }

  static glm::quat EulerToQuat(const glm::vec3& degrees);
  // Euler degrees in [0, 360) for x, y, z, in the same convention as EulerToQuat.
  static glm::vec3 QuatToEuler(const glm::quat& q);

 private:
  // Which kept values are current.
  enum Kept : uint8_t {
    kLocalRotation = 1,
    kLocalMatrix = 2,  // depend on this transform alone
    kWorldMatrix = 4,
    kWorldRotation = 8,
    kWorldScale = 16,
    kWorldPosition = 32,
    kWorldInverse = 64,
    kVersionRead = 128,  // someone holds worldVersion(): the next change must bump it
  };
  static constexpr uint8_t kWorldKept = 0xFC;
  const Transform* Parent() const;
  uint64_t MarkVersionRead() const;
  glm::vec3 ComputePosition() const;
  glm::quat ComputeRotation() const;
  const glm::mat4& ComputeWorldMatrix() const;
  void LocalChanged(uint8_t dropped);
  // Drops the world values of this transform and of the transforms below it. A transform that
  // keeps no world value has none kept below it either (each is computed from its parent's), so
  // the walk stops there.
  void DropWorld() const;

  GameObject* owner_;
  glm::vec3 localPosition_{0.0f};
  glm::vec3 localEuler_{0.0f};
  glm::vec3 localScale_{1.0f};
  uint64_t version_ = 0;
  mutable uint64_t worldVersion_ = 0;
  mutable uint8_t kept_ = 0;
  mutable glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldPosition_{0.0f};
  mutable glm::vec3 worldScale_{1.0f};
  mutable glm::mat4 localMatrix_{1.0f};
  mutable glm::mat4 worldMatrix_{1.0f};
  mutable glm::mat4 worldInverse_{1.0f};
};

}  // namespace Engine
