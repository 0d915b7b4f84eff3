#pragma once
// Vertex data of a 3D shape: positions, per-vertex colours (RGBA), normals, texture coordinates
// and a triangle index list. Code that edits the arrays calls MarkChanged() so the backend
// re-uploads the mesh and bounds() is recomputed. An empty colour array means "all white".
//
// Triangles are wound so that (b - a) x (c - a) points along the face's outward normal.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Bounds.h"

namespace Engine {

class Mesh {
 public:
  std::vector<glm::vec3> positions;
  std::vector<glm::vec4> colors;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  // The box around every position, in mesh space (cached until the next MarkChanged()).
  const Bounds& bounds() const;
  // Whether no vertex lies outside the plane of any triangle: a closed mesh that passes is a
  // convex solid, and an eye inside it sees only its inner faces (cached until MarkChanged()).
  bool convex() const;
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  size_t vertexCount() const { return positions.size(); }

  // A cube of side 1 centred on the origin, 24 vertices so each face has its own normal.
  static std::shared_ptr<Mesh> Box();
  // A sphere of diameter 1 centred on the origin: `segments` slices around y (at least 3) and
  // half as many stacks (at least 2).
  static std::shared_ptr<Mesh> Sphere(int segments = 24);
  // A 1 x 1 square in the xy plane centred on the origin, facing -z (towards a camera looking
  // along +z).
  static std::shared_ptr<Mesh> Quad();

 private:
  uint64_t version_ = 1;
  mutable uint64_t boundsVersion_ = 0;
  mutable Bounds bounds_;
  mutable uint64_t convexVersion_ = 0;
  mutable bool convex_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace Engine
