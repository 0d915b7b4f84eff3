#pragma once
// GPU copies of meshes and the shared per-draw buffers. Every vertex array uses the Vertex layout
// at attributes 0-3; mesh arrays also read the shared instance buffer (model matrix at 4-7, tint at
// 8, one per instance). The dynamic array has no instance data: its draws set those attributes
// as constants.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <unordered_map>

#include "engine/gl/GlApi.h"
#include "engine/gl/Vertex.h"
#include "engine/render/Mesh.h"

namespace Engine::Gl {

struct Instance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
};

class GpuBuffers {
 public:
  GpuBuffers();
  ~GpuBuffers();
  GpuBuffers(const GpuBuffers&) = delete;
  GpuBuffers& operator=(const GpuBuffers&) = delete;

  // Draws `instances` copies of the mesh (uploading it first when new or changed).
  void DrawInstanced(const MeshPtr& mesh, std::span<const Instance> instances);
  // Draws CPU-built triangles with an identity model and white tint.
  void DrawTriangles(std::span<const Vertex> vertices);
  // Forgets meshes that no longer exist.
  void Prune();
  size_t meshCount() const { return meshes_.size(); }

 private:
  struct GpuMesh {
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
  };
  void Upload(GpuMesh& gpu, const Mesh& mesh);

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  GLuint dynamicVao_ = 0, dynamicVbo_ = 0;
  size_t dynamicCapacity_ = 0;
  std::vector<Vertex> scratch_;
};

}  // namespace Engine::Gl
