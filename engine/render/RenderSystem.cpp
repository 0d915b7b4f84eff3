/*
 * Picks the scene's main camera and, late in each frame, advances trails and particles and then
 * decides which renderers are visible. Advancing comes first so that the culling boxes describe
 * this frame's particles.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Frustum.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {
namespace {
bool Usable(const Component* c) {
  return c && c->enabled() && c->gameObject() && c->gameObject()->activeInHierarchy();
}
}  // namespace

Camera* RenderSystem::MainCamera() {
  // The assigned camera is skipped, not forgotten, while unusable, and takes over again once it is
  // enabled on an active object.
  if (Usable(mainCamera_)) return mainCamera_;
  Camera* first = nullptr;
  for (Camera* c : cameras_.Get(scene_)) {
    if (!Usable(c)) continue;
    if (c->gameObject()->tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

bool RenderSystem::Advances(const Renderer& r) {
  return dynamic_cast<const TrailRenderer*>(&r) || dynamic_cast<const ParticleSystem*>(&r);
}

void RenderSystem::OnLateFrame(Scene& scene) {
  if (!visibilityWanted_) return;
  const auto dt = static_cast<float>(scene.time().deltaTime);
  for (Renderer* r : advancing_.Get(scene_))
    if (Usable(r)) r->Advance(dt);
  UpdateVisibility();
}

void RenderSystem::UpdateVisibility() {
  Camera* cam = MainCamera();
  const glm::mat4 vp = cam ? cam->ViewProjection({static_cast<float>(scene_.screenWidth),
                                                  static_cast<float>(scene_.screenHeight)})
                           : glm::mat4(1.0f);
  // Without a camera the matrix is only a placeholder: the test on cam below hides everything
  // before the frustum is consulted.
  const Frustum frustum(vp);
  const auto& list = renderers_.Get(scene_);
  // By index: a visibility hook may create objects (the list is re-read next frame).
  for (size_t i = 0; i < list.size(); ++i) {
    Renderer* r = list[i];
    const GameObject* o = r->gameObject();
    if (!o || !o->awake() || !o->activeInHierarchy()) {
      // Cleared without hooks, so a renderer seen again after its object wakes reports
      // OnBecameShown anew.
      r->ResetVisibility();
      continue;
    }
    r->SetVisible(cam && r->enabled() && frustum.Intersects(r->bounds()));
  }
}

}  // namespace Engine
