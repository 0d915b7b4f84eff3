#pragma once
// The values of content/track.json: steering, the world bend, the look-ahead, the road layer, read
// and checked before anything is made.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace Corvel::Application::SceneData {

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

// Reads and checks the file; a bad value throws ContentError naming the file, path and problem.
TrackTuning LoadTrackTuning();

}  // namespace Corvel::Application::SceneData
