/*
 * Turns the stored local position, angles and scale into world values on demand. A setter stores
 * its value and clears the bits in kept_ of whatever depended on it, here and in the subtree; a
 * later read computes the value again and sets its bit, even though it is const. World values are
 * computed through the parent, which leaves a world bit set on every ancestor, and DropWorld
 * relies on that when it stops early.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include "engine/core/MathsGlm.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {
float Wrap360(float deg) {
  // fmod leaves anything within a turn as it is (exactly), so the call is needed only beyond.
  float r = (deg > -360.0f && deg < 360.0f) ? deg : std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // -30 has become 330 by now. A tiny negative such as -1e-9 rounds to exactly 360 when the turn
  // is added, and this brings it back to 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

const Transform* Transform::Parent() const {
  GameObject* p = owner_ ? owner_->parent() : nullptr;
  return p ? &p->transform() : nullptr;
}

void Transform::LocalChanged(uint8_t dropped) {
  ++version_;
  kept_ &= static_cast<uint8_t>(~dropped);
  DropWorld();
}

void Transform::DropWorld() const {
  if (!(kept_ & kWorldKept)) return;
  // The mask includes kVersionRead, so several changes with no read between them bump
  // worldVersion_ once.
  kept_ &= static_cast<uint8_t>(~kWorldKept);
  ++worldVersion_;
  if (!owner_) return;
  for (const GameObject* child : owner_->children()) child->transform().DropWorld();
}

uint64_t Transform::MarkVersionRead() const {
  // Marked up the chain, so a change anywhere above reaches this transform and bumps it.
  for (const Transform* t = this; t && !(t->kept_ & kWorldKept); t = t->Parent())
    t->kept_ |= kVersionRead;
  return worldVersion_;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  LocalChanged(kLocalMatrix);
}
void Transform::SetLocalEulerAngles(const glm::vec3& e) {
  localEuler_ = e;
  LocalChanged(kLocalMatrix | kLocalRotation);
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  LocalChanged(kLocalMatrix);
}

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = Maths::AngleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = Maths::AngleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = Maths::AngleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

// x comes out of the arcsine between -90 and 90 before wrapping, so the angles may differ from
// those that made the turn: (100, 0, 0) returns as (80, 180, 180).
glm::vec3 Transform::QuatToEuler(const glm::quat& qin) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qin));
  // m = Ry * Rx * Rz; m[col][row]. Element (row 1, col 2) = -sin(x).
  const float sx = -m[2][1];
  float x, y, z;
  if (std::fabs(sx) < 0.99999f) {
    x = Maths::Asin(sx);
    y = Maths::Atan2(m[2][0], m[2][2]);
    z = Maths::Atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold z into y
    // Here y and z turn about the same axis, so just their difference (x = 90) or sum (x = -90)
    // can be recovered: (90, 50, 20) returns as (90, 30, 0).
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = Maths::Atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

const glm::quat& Transform::localRotation() const {
  if (!(kept_ & kLocalRotation)) {
    localRotation_ = EulerToQuat(localEuler_);
    kept_ |= kLocalRotation;
  }
  return localRotation_;
}

const glm::mat4& Transform::localMatrix() const {
  if (!(kept_ & kLocalMatrix)) {
    glm::mat4 m = glm::mat4_cast(localRotation());
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    localMatrix_ = m;
    kept_ |= kLocalMatrix;
  }
  return localMatrix_;
}

const glm::mat4& Transform::ComputeWorldMatrix() const {
  const Transform* p = Parent();
  worldMatrix_ = p ? p->localToWorld() * localMatrix() : localMatrix();
  kept_ |= kWorldMatrix;
  return worldMatrix_;
}

glm::vec3 Transform::ComputePosition() const {
  // A root's world position is its local one; kept all the same, so the next read is inline.
  const Transform* p = Parent();
  worldPosition_ = p ? p->TransformPoint(localPosition_) : localPosition_;
  kept_ |= kWorldPosition;
  return worldPosition_;
}

glm::quat Transform::ComputeRotation() const {
  const Transform* p = Parent();
  worldRotation_ = p ? p->rotation() * localRotation() : localRotation();
  kept_ |= kWorldRotation;
  return worldRotation_;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

glm::vec3 Transform::lossyScale() const {
  if (!(kept_ & kWorldScale)) {
    const Transform* p = Parent();
    // Rotation is ignored: under a parent scaled (2, 1, 1), a child turned 90 degrees about z
    // still reports (2, 1, 1), though its y axis is the stretched one.
    worldScale_ = p ? p->lossyScale() * localScale_ : localScale_;
    kept_ |= kWorldScale;
  }
  return worldScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  if (!(kept_ & kWorldInverse)) {
    worldInverse_ = glm::inverse(localToWorld());
    kept_ |= kWorldInverse;
  }
  return glm::vec3(worldInverse_ * glm::vec4(world, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* p = Parent();
  // An unrotated parent at x = 10 with scale 2 turns world x = 14 into local x = 2. The inverse
  // exists only while no scale up the chain is zero.
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* p = Parent();
  const glm::quat local = p ? glm::inverse(p->rotation()) * world : world;
  SetLocalEulerAngles(QuatToEuler(local));
}

void Transform::SetEulerAngles(const glm::vec3& worldEuler) {
  if (!Parent()) {
    // A root keeps the angles as given, so 450 stays 450; under a parent they pass through
    // quaternions and come back within [0, 360).
    SetLocalEulerAngles(worldEuler);
    return;
  }
  SetRotation(EulerToQuat(worldEuler));
}

}  // namespace Engine
