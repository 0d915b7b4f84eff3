/*
 * Builds the track's objects from tuning values and registers them on the controller: the touch
 * surface, the world bend, the generator with its road component, and two road pools. The short
 * BuildTrack loads the tuning and passes it to the full one. Each helper copies its share of the
 * tuning into the components it makes and returns the one that the controller will hold.
 * BuildScenarios needs the generator set here, so the track has to be built before the scenarios.
 */
#include "application/scene/TrackPrefabs.h"

#include <string>

#include "application/Control.h"
#include "application/Controller.h"
#include "application/Curvature.h"
#include "application/content/Content.h"
#include "application/content/TrackTuning.h"
#include "application/generators/Generator.h"
#include "application/generators/Plane.h"
#include "application/scene/BallPrefabs.h"
#include "application/scene/PrefabKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Pool.h"

namespace Corvel::Application::SceneData {

namespace {

// The full-screen surface that takes every touch no button above it took. Its canvas sorts
// below every other, so the screens' buttons always win.
Control* BuildControl(Engine::Scene& scene, Controller& c, const TrackTuning& t) {
  Engine::GameObject* canvasObject = scene.CreateObject("Control Canvas");
  canvasObject->AddComponent<Engine::RectTransform>();
  canvasObject->AddComponent<Engine::Canvas>()->sortingOrder = -100;
  Engine::GameObject* surface = scene.CreateObject("Control", canvasObject);
  auto* rect = surface->AddComponent<Engine::RectTransform>();
  // Anchors at opposite corners with no added size make the surface follow its canvas at any
  // resolution, so no edge of the screen is left out.
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->sizeDelta = {0.0f, 0.0f};
  // White with an alpha of 0: the image covers the whole screen without showing.
  surface->AddComponent<Engine::Image>()->color = {1.0f, 1.0f, 1.0f, 0.0f};
  auto* control = surface->AddComponent<Control>();
  control->autocreate = true;
  control->controller = &c;
  control->scale = t.scale;
  control->factor = t.factor;
  control->cameraPositionRangeMinX = t.camMinX;
  control->cameraPositionRangeMaxX = t.camMaxX;
  control->cameraPositionRangeMinY = t.camMinY;
  control->cameraPositionRangeMaxY = t.camMaxY;
  control->cameraRotationFactor = t.rotationFactor;
  control->cameraPositionFactorX = t.factorX;
  control->calmSway = t.calmSway;
  control->cameraPositionFactorY = t.factorY;
  return control;
}

Curvature* BuildCurvature(Engine::Scene& scene, Controller& c, const TrackTuning& t) {
  auto* bend = scene.CreateObject("Curvature", c.gameObject())->AddComponent<Curvature>();
  bend->autocreate = true;  // its drift is a tween, which runs only while the node is active
  bend->controller = &c;
  bend->active = t.bendActive;
  bend->speed = t.bendSpeed;
  bend->factorMinX = t.bendMinX;
  bend->factorMaxX = t.bendMaxX;
  bend->factorMinY = t.bendMinY;
  bend->factorMaxY = t.bendMaxY;
  return bend;
}

// The generator and its components, one child each, in the order they are asked. The road comes
// first: what later components lay stands on it.
Generators::Generator* BuildGenerator(Engine::Scene& scene, Controller& c, const TrackTuning& t) {
  Engine::GameObject* object = scene.CreateObject("Generator", c.gameObject());
  auto* generator = object->AddComponent<Generators::Generator>();
  generator->autocreate = true;
  generator->controller = &c;
  generator->distance = t.distance;
  // Children are asked in the order they were made, so the road has to be the first one created.
  // The scheduler that BuildScenarios adds under this same object comes after it.
  auto* plane = scene.CreateObject("Plane", object)->AddComponent<Generators::Plane>();
  plane->controller = &c;
  plane->active = t.planeActive;
  return generator;
}

}  // namespace

void BuildTrack(Engine::Scene& scene, Controller& controller) {
  // The tuning is loaded as an argument, before the other overload begins, so a load that throws
  // leaves the scene and the controller untouched.
  BuildTrack(scene, controller, LoadTrackTuning());
}

void BuildTrack(Engine::Scene& scene, Controller& controller, const TrackTuning& tuning) {
  controller.control = BuildControl(scene, controller, tuning);
  controller.curvature = BuildCurvature(scene, controller, tuning);
  controller.generator = BuildGenerator(scene, controller, tuning);

  // The pools hang under the controller's object and not under the generator, whose children are
  // its components.
  Engine::GameObject* pools = scene.CreateObject("Track Pools", controller.gameObject());
  // AddPool gives each prefab a child object of its own, so the ordinary and the finish segments
  // are pooled separately.
  controller.elements.plane.current = AddPool(scene, pools, PlaneSegmentPrefab(controller));
  controller.elements.plane.finish = AddPool(scene, pools, FinishSegmentPrefab(controller));
}

}  // namespace Corvel::Application::SceneData
