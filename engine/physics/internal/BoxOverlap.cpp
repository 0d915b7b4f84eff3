/*
 * Decides whether an oriented box meets another box or a sphere. Two boxes are apart at the first
 * axis whose projections leave a gap; a sphere is tested by its squared distance to the box's
 * nearest point.
 */
#include "engine/physics/internal/BoxOverlap.h"

#include <cmath>

namespace Engine::PhysicsDetail {

bool BoxOverlap::BoxBox(const OrientedBox& a, const OrientedBox& b) {
  // The fifteen candidate axes: three of each box and the nine edge cross products, evaluated
  // in a's frame. A small slack on |R| keeps nearly parallel edges from making a false axis.
  constexpr float kSlack = 1e-6f;
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Row i projects b onto a's axis i, column j projects a onto b's axis j; both need unit
      // axes.
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]) + kSlack;
    }
  const glm::vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const glm::vec3& ha = a.half;
  const glm::vec3& hb = b.half;

  for (int i = 0; i < 3; ++i) {
    const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::fabs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + hb[j]) return false;
  }
  // The cross product is perpendicular to axis i of a and j of b, so those half sizes drop out;
  // left unnormalized, it scales both sides alike.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      const float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(tij) > ra + rb) return false;
    }
  }
  return true;
}

bool BoxOverlap::BoxSphere(const OrientedBox& box, const glm::vec3& center, float radius) {
  const glm::vec3 d = center - box.center;
  float dist2 = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float local = glm::dot(d, box.axes[i]);
    const float outside = std::fabs(local) - box.half[i];
    // Only axes where the centre lies beyond the face count: half sizes 1 and local (2, 0.5, 0)
    // give 1, so radius 1 just touches.
    if (outside > 0.0f) dist2 += outside * outside;
  }
  return dist2 <= radius * radius;
}

}  // namespace Engine::PhysicsDetail
