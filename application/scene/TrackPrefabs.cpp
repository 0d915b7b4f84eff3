#include "application/scene/TrackPrefabs.h"

#include <string>

#include "application/Control.h"
#include "application/Controller.h"
#include "application/Curvature.h"
#include "application/generators/Generator.h"
#include "application/generators/Plane.h"
#include "application/scene/BallPrefabs.h"
#include "application/scene/Content.h"
#include "application/scene/PrefabKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Pool.h"

namespace Corvel::Application::SceneData {

namespace {

// The values of content/track.json, read and checked before anything is built.
struct TrackTuning {
  // control: steering and camera follow.
  //   scale   canvas units of finger travel per world unit the ball moves;
  //   factor  frames the ball takes to reach the finger's new place (small: no felt lag);
  //   cameraPositionRange{Min,Max}{X,Y}  where the camera may slide;
  //   cameraPositionFactorX  camera x per unit of ball x; cameraPositionFactorY  camera height;
  //   cameraRotationFactor   camera roll in degrees per unit of ball x;
  //   calmSway  the share of that slide and roll kept when the player asks for less motion.
  float scale, factor;
  float camMinX, camMaxX, camMinY, camMaxY;
  float rotationFactor, factorX, factorY, calmSway;
  // curvature: the world bend. `active` false keeps the world straight; `speed` seconds per
  // drift leg; factor{Min,Max}{X,Y} the ranges of the sideways and vertical bend, in the track
  // shader's bend units.
  bool bendActive;
  float bendSpeed, bendMinX, bendMaxX, bendMinY, bendMaxY;
  // generator: look-ahead of the components (ahead of the camera; also the bots' horizon).
  float distance;
  // plane: whether the road layer lays at all.
  bool planeActive;
};

void Ordered(const ContentReader& node, const char* minKey, float min, const char* maxKey,
             float max) {
  if (max < min) node[maxKey].Fail(std::string("must not be below ") + minKey);
}

TrackTuning LoadTrackTuning() {
  const ContentReader doc = ContentReader::Load("track");
  TrackTuning t{};
  const ContentReader control = doc["control"];
  t.scale = control.Float("scale", 1.0f, 2000.0f);
  t.factor = control.Float("factor", 1.0f, 120.0f);
  t.camMinX = control.Float("cameraPositionRangeMinX", -20.0f, 20.0f);
  t.camMaxX = control.Float("cameraPositionRangeMaxX", -20.0f, 20.0f);
  Ordered(control, "cameraPositionRangeMinX", t.camMinX, "cameraPositionRangeMaxX", t.camMaxX);
  t.camMinY = control.Float("cameraPositionRangeMinY", -20.0f, 50.0f);
  t.camMaxY = control.Float("cameraPositionRangeMaxY", -20.0f, 50.0f);
  Ordered(control, "cameraPositionRangeMinY", t.camMinY, "cameraPositionRangeMaxY", t.camMaxY);
  t.rotationFactor = control.Float("cameraRotationFactor", -45.0f, 45.0f);
  t.factorX = control.Float("cameraPositionFactorX", -10.0f, 10.0f);
  t.factorY = control.Float("cameraPositionFactorY", -20.0f, 50.0f);
  t.calmSway = control.Float("calmSway", 0.0f, 1.0f);

  const ContentReader bend = doc["curvature"];
  t.bendActive = bend.Bool("active");
  t.bendSpeed = bend.Float("speed", 0.1f, 600.0f);
  t.bendMinX = bend.Float("factorMinX", -100.0f, 100.0f);
  t.bendMaxX = bend.Float("factorMaxX", -100.0f, 100.0f);
  Ordered(bend, "factorMinX", t.bendMinX, "factorMaxX", t.bendMaxX);
  t.bendMinY = bend.Float("factorMinY", -100.0f, 100.0f);
  t.bendMaxY = bend.Float("factorMaxY", -100.0f, 100.0f);
  Ordered(bend, "factorMinY", t.bendMinY, "factorMaxY", t.bendMaxY);

  t.distance = doc["generator"].Float("distance", 10.0f, 2000.0f);
  t.planeActive = doc["plane"].Bool("active");
  return t;
}

// The full-screen surface that takes every touch no button above it took. Its canvas sorts
// below every other, so the screens' buttons always win.
Control* BuildControl(Engine::Scene& scene, Controller& c, const TrackTuning& t) {
  Engine::GameObject* canvasObject = scene.CreateObject("Control Canvas");
  canvasObject->AddComponent<Engine::RectTransform>();
  canvasObject->AddComponent<Engine::Canvas>()->sortingOrder = -100;
  Engine::GameObject* surface = scene.CreateObject("Control", canvasObject);
  auto* rect = surface->AddComponent<Engine::RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->sizeDelta = {0.0f, 0.0f};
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
  auto* plane = scene.CreateObject("Plane", object)->AddComponent<Generators::Plane>();
  plane->controller = &c;
  plane->active = t.planeActive;
  return generator;
}

}  // namespace

void BuildTrack(Engine::Scene& scene, Controller& controller) {
  const TrackTuning tuning = LoadTrackTuning();  // throws before anything exists

  controller.control = BuildControl(scene, controller, tuning);
  controller.curvature = BuildCurvature(scene, controller, tuning);
  controller.generator = BuildGenerator(scene, controller, tuning);

  Engine::GameObject* pools = scene.CreateObject("Track Pools", controller.gameObject());
  controller.elements.plane.current = AddPool(scene, pools, PlaneSegmentPrefab(controller));
  controller.elements.plane.finish = AddPool(scene, pools, FinishSegmentPrefab(controller));
}

}  // namespace Corvel::Application::SceneData
