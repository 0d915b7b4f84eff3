/*
 * Reads the "track" document section by section into one TrackTuning, with each number held to the
 * range given beside its key. Pairs that form a minimum and a maximum also pass through Ordered
 * once both are read, since two values can each be in range and still be crossed. A failed check
 * leaves by exception, so a partly filled result is not returned.
 */
#include "application/content/TrackTuning.h"

#include <string>

#include "application/content/Content.h"

namespace Corvel::Application::SceneData {

namespace {

// Blames the maximum's key and names the minimum's in the message. Equal values pass and pin the
// range to one point; a minimum of 2 with a maximum of -2 fails, though both lie within -20 to 20.
void Ordered(const ContentReader& node, const char* minKey, float min, const char* maxKey,
             float max) {
  if (max < min) node[maxKey].Fail(std::string("must not be below ") + minKey);
}

}  // namespace

TrackTuning LoadTrackTuning() {
  const ContentReader doc = ContentReader::Load("track");
  // The braces zero the members, which have no defaults of their own in the struct.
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

}  // namespace Corvel::Application::SceneData
