#pragma once
// The scene's rendering state and the headless half of drawing. Add one per scene when it is
// built: `scene.AddSystem<RenderSystem>(scene)`. It owns the scene's RenderSettings.
//
// Late stage, every frame (windowed or headless alike):
//   1. trails and particle systems of active objects advance by the frame's scaled time;
//   2. while visibility is wanted (the default), every renderer's visibility is set from the main
//      camera: visible when the renderer is enabled, its object active, and its bounds lie (at
//      least partly) inside the camera's view volume before farClip. Changes call
//      OnBecameShown / OnBecameHidden (see Renderer).
// A run that draws nothing (headless) says so with SetVisibilityWanted(false): both steps are
// skipped (no rule reads a trail's points or a particle's place, they only show on screen), every
// renderer stays hidden and no visibility hook fires. Other work that only changes what is drawn
// (recolouring a mesh every frame) asks visibilityWanted() and skips itself too.
// The work is linear in the number of renderers and allocates nothing once the renderer list is
// read (it is re-read only after new renderers were made).
//
// Main camera: the one given to SetMainCamera() while it is on an active object; otherwise the
// first enabled camera on an active object tagged "MainCamera"; otherwise the first enabled
// camera on an active object, in creation order. No camera: every renderer is hidden.
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ComponentList.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace Engine {

class RenderSystem : public SceneSystem {
 public:
  explicit RenderSystem(Scene& scene) : scene_(scene), advancing_(&Advances) {}

  // The scene's render system, or null when it has none.
  static RenderSystem* Of(const Scene& scene) { return scene.GetSystem<RenderSystem>(); }

  RenderSettings& settings() { return settings_; }
  const RenderSettings& settings() const { return settings_; }

  void SetMainCamera(Camera* camera) { mainCamera_ = camera; }
  Camera* MainCamera();

  // Every renderer of the scene, for the backend (filter by enabled, active and isVisible()).
  const std::vector<Renderer*>& renderers() { return renderers_.Get(scene_); }
  const std::vector<Camera*>& cameras() { return cameras_.Get(scene_); }

  void OnLateFrame(Scene& scene) override;
  // Step 2 alone: recomputes visibility without advancing anything (even when it is not wanted).
  void UpdateVisibility();
  void SetVisibilityWanted(bool wanted) { visibilityWanted_ = wanted; }
  bool visibilityWanted() const { return visibilityWanted_; }

 private:
  Scene& scene_;
  RenderSettings settings_;
  Camera* mainCamera_ = nullptr;
  static bool Advances(const Renderer& r);

  ComponentList<Renderer> renderers_;
  ComponentList<Camera> cameras_;
  // The renderers with a per-frame simulation (trails, particles), in the same order.
  ComponentList<Renderer> advancing_;
  bool visibilityWanted_ = true;
};

}  // namespace Engine
