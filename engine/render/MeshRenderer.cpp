#include "engine/render/MeshRenderer.h"

#include "engine/scene/GameObject.h"

namespace Engine {

Mesh* MeshRenderer::OwnMesh() {
  if (!mesh) return nullptr;
  if (mesh.get() != own_) {
    mesh = std::make_shared<Mesh>(*mesh);
    own_ = mesh.get();
  }
  return mesh.get();
}

Bounds MeshRenderer::bounds() const {
  const GameObject* o = gameObject();
  if (!mesh || !o) return {};
  return mesh->bounds().Transformed(o->transform().localToWorld());
}

}  // namespace Engine
