/*
 * Answers two shape questions about a mesh, its box and its convexity, and builds box, sphere and
 * quad meshes. Both answers are cached against version_, which starts at 1 while the cached
 * versions start at 0, so the first call computes. Arrays edited without MarkChanged() keep the
 * old answers. The builders leave the colours empty and wind triangles to match their normals.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Maths.h"

namespace Engine {

const Bounds& Mesh::bounds() const {
  if (boundsVersion_ != version_) {
    bounds_ = Bounds();
    for (const glm::vec3& p : positions) bounds_.Encapsulate(p);
    boundsVersion_ = version_;
  }
  return bounds_;
}

bool Mesh::convex() const {
  if (convexVersion_ == version_) return convex_;
  // Stamped before the work, with the answer preset to false, so the early returns below are
  // cached as well.
  convexVersion_ = version_;
  convex_ = false;
  const Bounds& box = bounds();
  if (box.empty || indices.size() < 3) return false;
  // Vertices on a face's plane count as inside it, within the rounding of the mesh's size.
  const float tolerance = 1e-4f * std::max({box.size().x, box.size().y, box.size().z});
  // Tests every vertex against every triangle, so a recomputation costs triangles times vertices.
  // One or two leftover indices at the end are ignored.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    if (std::max({indices[t], indices[t + 1], indices[t + 2]}) >= positions.size()) return false;
    const glm::vec3 a = positions[indices[t]];
    const glm::vec3 n = glm::cross(positions[indices[t + 1]] - a, positions[indices[t + 2]] - a);
    const float length = glm::length(n);
    if (length <= 0.0f) continue;  // a degenerate triangle has no side
    // Unit length makes the dot product below a distance in mesh units, comparable with the
    // tolerance: 0.0001 for a box of side 1.
    const glm::vec3 outward = n / length;
    for (const glm::vec3& p : positions)
      if (glm::dot(p - a, outward) > tolerance) return false;
  }
  convex_ = true;
  return true;
}

std::shared_ptr<Mesh> Mesh::Box() {
  auto m = std::make_shared<Mesh>();
  // Each face: outward normal n and two in-plane axes u, v with u x v = n.
  struct Face {
    glm::vec3 n, u, v;
  };
  const Face faces[6] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  };
  for (const Face& f : faces) {
    const auto base = static_cast<uint32_t>(m->positions.size());
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& c : corners) {
      m->positions.push_back(0.5f * (f.n + c.x * f.u + c.y * f.v));
      m->normals.push_back(f.n);
      m->uvs.push_back(c * 0.5f + 0.5f);
    }
    // Corners run anticlockwise in (u, v), so both triangles face along n. The second face starts
    // at base 4 and gets 4, 5, 6, 4, 6, 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
  }
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(int segments) {
  auto m = std::make_shared<Mesh>();
  // The default 24 segments give 24 slices and 12 stacks, hence 13 rings of 25 vertices.
  const int slices = std::max(3, segments);
  const int stacks = std::max(2, slices / 2);
  const float pi = glm::pi<float>();
  for (int j = 0; j <= stacks; ++j) {
    const float v = static_cast<float>(j) / static_cast<float>(stacks);
    const float theta = v * pi;  // 0 at the top
    // Runs to slices inclusive: the last vertex repeats the first position with u = 1 instead of
    // 0, so the texture does not wrap backwards across the seam.
    for (int i = 0; i <= slices; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(slices);
      const float phi = u * 2.0f * pi;
      const glm::vec3 n(Maths::Sin(theta) * Maths::Sin(phi), Maths::Cos(theta),
                        Maths::Sin(theta) * Maths::Cos(phi));
      m->positions.push_back(0.5f * n);
      m->normals.push_back(n);
      m->uvs.emplace_back(u, 1.0f - v);
    }
  }
  const auto row = static_cast<uint32_t>(slices + 1);
  for (int j = 0; j < stacks; ++j) {
    for (int i = 0; i < slices; ++i) {
      const uint32_t a = static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
      const uint32_t b = a + row;
      // a and a + 1 on one ring, b and b + 1 on the ring below; the poles get one triangle.
      if (j != 0) m->indices.insert(m->indices.end(), {a, b, a + 1});
      if (j != stacks - 1) m->indices.insert(m->indices.end(), {a + 1, b, b + 1});
    }
  }
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Mesh::Quad() {
  auto m = std::make_shared<Mesh>();
  m->positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
  // Matches the winding: (0, 1, 0) x (1, 1, 0) is (0, 0, -1).
  m->normals.assign(4, glm::vec3(0, 0, -1));
  m->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->indices = {0, 1, 2, 0, 2, 3};
  m->MarkChanged();
  return m;
}

}  // namespace Engine
