#pragma once
// A scene object's placement: local position, local Euler angles in degrees and local scale,
// relative to the parent object. World values are derived by walking up the parents.
// Euler angles apply in the order z, then x, then y (roll, pitch, yaw), so a yaw turns the whole
// tilted object around the world's up axis.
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
  glm::quat localRotation() const;

  glm::vec3 position() const;          // world position
  glm::quat rotation() const;          // world rotation
  glm::vec3 eulerAngles() const;       // world rotation as Euler degrees
  glm::vec3 lossyScale() const;        // world scale (component-wise product of the chain)
  void SetPosition(const glm::vec3& world);
  void SetEulerAngles(const glm::vec3& worldEuler);
  void SetRotation(const glm::quat& world);

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorld() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

  GameObject* gameObject() const { return owner_; }
  // Counts every change of this transform; physics uses it to notice moves made by code.
  uint64_t version() const { return version_; }

  static glm::quat EulerToQuat(const glm::vec3& degrees);
  // Euler degrees in [0, 360) for x, y, z, in the same convention as EulerToQuat.
  static glm::vec3 QuatToEuler(const glm::quat& q);

 private:
  GameObject* owner_;
  glm::vec3 localPosition_{0.0f};
  glm::vec3 localEuler_{0.0f};
  glm::vec3 localScale_{1.0f};
  uint64_t version_ = 0;
};

}  // namespace Engine
