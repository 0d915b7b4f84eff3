#include "engine/scene/Transform.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace Engine {
namespace {
const Transform* ParentOf(const Transform& t) {
  GameObject* p = t.gameObject() ? t.gameObject()->parent() : nullptr;
  return p ? &p->transform() : nullptr;
}

float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  ++version_;
}
void Transform::SetLocalEulerAngles(const glm::vec3& e) {
  localEuler_ = e;
  ++version_;
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  ++version_;
}

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& qin) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qin));
  // m = Ry * Rx * Rz; m[col][row]. Element (row 1, col 2) = -sin(x).
  const float sx = -m[2][1];
  float x, y, z;
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold z into y
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat Transform::localRotation() const { return EulerToQuat(localEuler_); }

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::mat4_cast(localRotation());
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = glm::vec4(localPosition_, 1.0f);
  return m;
}

glm::mat4 Transform::localToWorld() const {
  const Transform* p = ParentOf(*this);
  return p ? p->localToWorld() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
  const Transform* p = ParentOf(*this);
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
  const Transform* p = ParentOf(*this);
  return p ? p->rotation() * localRotation() : localRotation();
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

glm::vec3 Transform::lossyScale() const {
  const Transform* p = ParentOf(*this);
  return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* p = ParentOf(*this);
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* p = ParentOf(*this);
  const glm::quat local = p ? glm::inverse(p->rotation()) * world : world;
  SetLocalEulerAngles(QuatToEuler(local));
}

void Transform::SetEulerAngles(const glm::vec3& worldEuler) {
  if (!ParentOf(*this)) {
    SetLocalEulerAngles(worldEuler);
    return;
  }
  SetRotation(EulerToQuat(worldEuler));
}

}  // namespace Engine
