/*
 * Meshes are uploaded on first use, kept by address and uploaded again when their version changes,
 * while CPU-built triangles are streamed through one separate vertex array. The mesh vertex arrays
 * all read per-instance data from a single buffer that is refilled before each instanced draw.
 * Both streaming buffers grow on demand and keep their names, so vertex arrays that refer to them
 * stay valid. Construction, drawing, pruning and destruction all call OpenGL and need its context
 * to be current.
 */
#include "engine/gl/GpuBuffers.h"

#include <cstddef>
#include <vector>

namespace Engine::Gl {
namespace {

// glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the call, so
// both the target vertex array and its vertex buffer must be bound before calling this.
void VertexAttributes() {
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
}

// Adds the instance inputs to the bound vertex array. It leaves the instance buffer bound to
// GL_ARRAY_BUFFER, so a caller has to bind its vertex buffer again before filling it.
void InstanceAttributes(GLuint buffer) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  // A mat4 attribute takes four consecutive locations, one per column, each 16 bytes further into
  // the model matrix.
  for (int i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(
        4 + i, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<void*>(offsetof(Instance, model) + sizeof(glm::vec4) * i));
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(4 + i, 1);
  }
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Instance, color)));
  glVertexAttribDivisor(8, 1);
}

}  // namespace

GpuBuffers::GpuBuffers() {
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &dynamicVao_);
  glGenBuffers(1, &dynamicVbo_);
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  VertexAttributes();
  glBindVertexArray(0);
}

GpuBuffers::~GpuBuffers() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &dynamicVbo_);
  glDeleteVertexArrays(1, &dynamicVao_);
}

void GpuBuffers::Upload(GpuMesh& gpu, const Mesh& mesh) {
  // Names and attribute layout are set up once; a later upload replaces just the contents, which
  // the vertex array keeps pointing at.
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    VertexAttributes();
    InstanceAttributes(instanceBuffer_);
    // The element buffer binding is part of the vertex array's state, so it has to be made while
    // that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  }
  // The scratch list is a member so that its memory is reused between uploads.
  scratch_.resize(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    Vertex& v = scratch_[i];
    v.position = mesh.positions[i];
    // Colours, normals and texture coordinates may be shorter than the positions; the missing ones
    // become white, straight up and zero.
    v.color = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
    v.normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    v.uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
  }
  // Needed on repeat uploads, and it also brings back the mesh's element buffer for the index
  // upload below.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Vertex)),
               scratch_.data(), GL_STATIC_DRAW);
  // Indices past the vertex array would read garbage: drop those triangles.
  std::vector<uint32_t> indices;
  indices.reserve(mesh.indices.size());
  // Steps by whole triangles, so leftover indices are ignored: seven indices give two triangles.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    if (a < scratch_.size() && b < scratch_.size() && c < scratch_.size())
      indices.insert(indices.end(), {a, b, c});
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  // Remembered so that DrawInstanced can tell when the mesh has changed since this upload.
  gpu.version = mesh.version();
}

void GpuBuffers::DrawInstanced(const MeshPtr& mesh, std::span<const Instance> instances) {
  if (!mesh || instances.empty()) return;
  // Creates an empty entry for an unknown mesh; its empty weak pointer fails the comparison below
  // and triggers the first upload.
  GpuMesh& gpu = meshes_[mesh.get()];
  // A new mesh at the address of a freed one has a dead weak pointer: upload it afresh.
  if (gpu.source.lock() != mesh || gpu.version != mesh->version()) {
    gpu.source = mesh;
    Upload(gpu, *mesh);
  }
  if (gpu.indexCount == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t bytes = instances.size() * sizeof(Instance);
  if (bytes > instanceCapacity_) {
    // Doubling leaves room to grow: 100 instances of 80 bytes need 8000, so 16000 are reserved and
    // up to 200 instances fit without another allocation. glBufferSubData can't enlarge a buffer,
    // so this has to come first.
    instanceCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
  glBindVertexArray(gpu.vao);
  glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
}

void GpuBuffers::DrawTriangles(std::span<const Vertex> vertices) {
  if (vertices.empty()) return;
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  const size_t bytes = vertices.size() * sizeof(Vertex);
  if (bytes > dynamicCapacity_) {
    dynamicCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicCapacity_), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
  // Identity model, white tint.
  glVertexAttrib4f(4, 1, 0, 0, 0);
  glVertexAttrib4f(5, 0, 1, 0, 0);
  glVertexAttrib4f(6, 0, 0, 1, 0);
  glVertexAttrib4f(7, 0, 0, 0, 1);
  glVertexAttrib4f(8, 1, 1, 1, 1);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
}

// Frees the GL objects before erasing the entry, since the entry holds the sole record of their
// names. erase returns the next iterator, so the loop advances by itself just when nothing was
// removed.
void GpuBuffers::Prune() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine::Gl
