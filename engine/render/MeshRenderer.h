#pragma once
// Draws a mesh with the renderer's material at the object's world transform.
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(MeshPtr m) : mesh(std::move(m)) {}
  std::string ClassName() const override { return "MeshRenderer"; }

  // The mesh drawn; it may be shared with other renderers.
  MeshPtr mesh;

  // This renderer's own copy of its mesh, made on the first call (and again if `mesh` was
  // replaced since), so edits never reach other renderers sharing the original. Null without a
  // mesh.
  Mesh* OwnMesh();

  // The mesh's box moved by the object's world transform; empty without a mesh. Kept until the
  // object moves or the mesh changes.
  Bounds bounds() const override;

 private:
  const Mesh* own_ = nullptr;
  mutable Bounds bounds_;
  mutable MeshPtr boundsMesh_;  // held, so no other mesh can take its address meanwhile
  mutable uint64_t boundsMeshVersion_ = 0;
  mutable uint64_t boundsWorldVersion_ = 0;
};

}  // namespace Engine
