#pragma once
// Rotations and projections built on the game's own functions (engine/core/Maths.h) in place of
// glm's, which call the C library's sine and cosine.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Maths.h"

namespace Engine::Maths {

// The rotation by `angle` radians about the unit vector `axis`.
inline glm::quat AngleAxis(float angle, const glm::vec3& axis) {
  const float half = angle * 0.5f;
  const glm::vec3 v = axis * Sin(half);
  return {Cos(half), v.x, v.y, v.z};
}

// The shortest turn from `from` to `to`, a fraction `t` of the way (t = 0: from, 1: to).
inline glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
  glm::quat z = to;
  float cosTheta = glm::dot(from, to);
  if (cosTheta < 0.0f) {
    z = -to;
    cosTheta = -cosTheta;
  }
  if (cosTheta > 1.0f - glm::epsilon<float>())  // nearly the same: a straight blend
    return {glm::mix(from.w, z.w, t), glm::mix(from.x, z.x, t), glm::mix(from.y, z.y, t),
            glm::mix(from.z, z.z, t)};
  const float angle = Acos(cosTheta);
  return (Sin((1.0f - t) * angle) * from + Sin(t * angle) * z) / Sin(angle);
}

// A left-handed perspective projection onto depth -1..1: `fovy` radians high.
inline glm::mat4 PerspectiveLH(float fovy, float aspect, float nearZ, float farZ) {
  const float tanHalf = Tan(fovy * 0.5f);
  glm::mat4 m(0.0f);
  m[0][0] = 1.0f / (aspect * tanHalf);
  m[1][1] = 1.0f / tanHalf;
  m[2][2] = (farZ + nearZ) / (farZ - nearZ);
  m[2][3] = 1.0f;
  m[3][2] = -(2.0f * farZ * nearZ) / (farZ - nearZ);
  return m;
}

}  // namespace Engine::Maths
