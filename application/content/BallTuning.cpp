/*
 * Turns the ball's content document into one plain struct in a single pass. Each value goes
 * through a reader that checks its type and range and throws at the first bad one, so a caller
 * gets a complete BallTuning or none.
 */
#include "application/content/BallTuning.h"

#include <string>

#include "application/content/Content.h"

namespace Corvel::Application::SceneData {

BallTuning LoadBallTuning() {
  const ContentReader doc = ContentReader::Load("ball");
  BallTuning t{};
  const ContentReader p = doc["player"];
  t.minSpeed = p.Float("minSpeed", 1, 200);
  t.maxSpeed = p.Float("maxSpeed", 1, 200);
  // Each speed alone may be in range and the pair still wrong, such as 30 and 20; equal values
  // pass.
  if (t.maxSpeed < t.minSpeed) p["maxSpeed"].Fail("expected at least minSpeed");
  t.increaseSpeed = p.Float("increaseSpeed", 0, 100);
  t.minBoost = p.Float("minBoost", 0, 100);
  t.maxBoost = p.Float("maxBoost", 0, 100);
  if (t.maxBoost < t.minBoost) p["maxBoost"].Fail("expected at least minBoost");
  t.decreaseBoost = p.Float("decreaseBoost", 0, 100);
  t.maxFlySpeed = p.Float("maxFlySpeed", 0, 100);
  t.decreaseFly = p.Float("decreaseFly", 0, 100);
  t.boostPause = p.Float("boostPause", 0, 10);
  t.pushSideways = doc["push"].Float("sideways", 0, 100);
  t.pushAlong = doc["push"].Float("along", 0, 200);
  t.body = LoadBody(doc["body"]);
  const ContentReader l = doc["look"];
  t.ballColor = l.Color("ball");
  t.trailColor = l.Color("trail");
  t.flashColor = l.Color("flash");
  t.debrisColor = l.Color("debris");
  // A colour of three numbers gets alpha 1, so a see-through shield needs a fourth number below 1.
  t.shieldColor = l.Color("shield");
  t.shieldSize = l.Float("shieldSize", 1.0f, 4.0f);
  t.trailTime = l.Float("trailTime", 0.05f, 5);
  t.trailWidth = l.Float("trailWidth", 0.01f, 2);
  t.labelSize = l.Float("rankLabelSize", 0.05f, 5);
  t.labelScreen = l.Float("rankLabelScreen", 0.0f, 0.2f);
  return t;
}

}  // namespace Corvel::Application::SceneData
