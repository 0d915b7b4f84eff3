/*
 * Lends out a private copy of a shared mesh and caches its world box, recomputed when the mesh
 * pointer, the mesh's version or the object's world version differs from the cached one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/GameObject.h"

namespace Engine {

Mesh* MeshRenderer::OwnMesh() {
  if (!mesh) return nullptr;
  if (mesh.get() != own_) {
    // Copies just once per assigned mesh: `own_` remembers the copy's address, so later calls
    // return it with earlier edits intact.
    mesh = std::make_shared<Mesh>(*mesh);
    own_ = mesh.get();
  }
  return mesh.get();
}

Bounds MeshRenderer::bounds() const {
  const GameObject* o = gameObject();
  if (!mesh || !o) return {};
  const uint64_t world = o->transform().worldVersion();
  if (boundsMesh_ != mesh || boundsMeshVersion_ != mesh->version() ||
      boundsWorldVersion_ != world) {
    bounds_ = mesh->bounds().Transformed(o->transform().localToWorld());
    boundsMesh_ = mesh;
    boundsMeshVersion_ = mesh->version();
    boundsWorldVersion_ = world;
  }
  return bounds_;
}

}  // namespace Engine
