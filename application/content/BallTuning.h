#pragma once
// The values of content/ball.json: the player's ball, read and checked before anything is made.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "application/content/BodyTuning.h"

namespace Corvel::Application::SceneData {

// content/ball.json, read and checked before anything is made.
//   player: the player's ball speeds (units per second; rises and decays per second squared)
//     minSpeed, maxSpeed       base speed at creation, and its cap
//     increaseSpeed            how fast the base speed rises towards the cap
//     minBoost, maxBoost       range of the extra speed a boost pad gives
//     decreaseBoost            how fast a boost wears off
//     maxFlySpeed, decreaseFly extra speed at the start of a fly, and how fast it wears off
//     boostPause               seconds without a boost before the boost sound's pitch falls back
//   push: what the ball does to a slower ball it runs into: sideways and along (units per second)
//   body: the rolling body: mass, friction, rollingFriction, angularDrag, restitution
//   look: colours of the ball, its trail, the crash flash, the debris and the shield bubble
//         (shield, see-through; shieldSize its diameter); trail time and width;
//         the rank labels' line height (rankLabelSize) and their fixed share of the view's
//         height (rankLabelScreen, 0: they grow as they come nearer)
struct BallTuning {
  float minSpeed, maxSpeed, increaseSpeed, minBoost, maxBoost, decreaseBoost, maxFlySpeed,
      decreaseFly, boostPause, pushSideways, pushAlong;
  BodyTuning body;
  glm::vec4 ballColor, trailColor, flashColor, debrisColor, shieldColor;
  float shieldSize;
  float trailTime, trailWidth;
  float labelSize, labelScreen;  // rank labels: world line height, share of the view's height
};

// Reads and checks the file; a bad value throws ContentError naming the file, path and problem.
BallTuning LoadBallTuning();

}  // namespace Corvel::Application::SceneData
