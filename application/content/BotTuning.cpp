/*
 * Turns the bots' content document into one plain struct, section by section, filling the nested
 * field, revive, pace and dodge values in place. The reader checks each value's type and range;
 * Range and the checks beside it compare values with each other. The first problem throws, so no
 * half-filled BotTuning reaches the caller.
 */
#include "application/content/BotTuning.h"

#include <string>

#include "application/content/Content.h"

namespace Corvel::Application::SceneData {

namespace {

// Reads `min` and `max` members of one range and checks their order.
void Range(const ContentReader& r, const std::string& name, float lo, float hi, float& min,
           float& max) {
  // The member names are built from the stem: "minSpeed" reads minSpeedMin and minSpeedMax. Both
  // must lie within lo to hi; equal ends pass and leave a single value to draw.
  min = r.Float(name + "Min", lo, hi);
  max = r.Float(name + "Max", lo, hi);
  if (max < min) r[name + "Max"].Fail("expected at least " + name + "Min");
}

}  // namespace

BotTuning LoadBotTuning() {
  const ContentReader doc = ContentReader::Load("bots");
  BotTuning t{};
  const ContentReader s = doc["speed"];
  Range(s, "minSpeed", 1, 200, t.minSpeedMin, t.minSpeedMax);
  Range(s, "maxSpeed", 1, 200, t.maxSpeedMin, t.maxSpeedMax);
  // The lowest cap must reach the highest start, since a bot draws one from each range: with
  // starts 10 to 20 and caps 18 to 30, it could start at 20 with a cap of 18.
  if (t.maxSpeedMin < t.minSpeedMax) s["maxSpeedMin"].Fail("expected at least minSpeedMax");
  Range(s, "increaseSpeed", 0, 100, t.increaseSpeedMin, t.increaseSpeedMax);
  const ContentReader b = doc["boost"];
  t.minBoost = b.Float("minBoost", 0, 100);
  t.maxBoost = b.Float("maxBoost", 0, 100);
  if (t.maxBoost < t.minBoost) b["maxBoost"].Fail("expected at least minBoost");
  t.decreaseBoost = b.Float("decreaseBoost", 0, 100);
  const ContentReader v = doc["vision"];
  t.visionWidth = v.Float("width", 0.1f, 9);
  t.visionHeight = v.Float("height", 0.1f, 10);
  t.visionGrowth = v.Float("growth", 0.01f, 100);
  t.visionRestart = v.Float("restart", 0, 30);
  const ContentReader g = doc["grid"];
  t.startPositionPadding = g.Float("startPositionPadding", 0, 120);
  t.startBallsPadding = g.Float("startBallsPadding", 1, 120);
  t.startBallsPosition = g.Float("startBallsPosition", 0, 4.5f);
  const ContentReader f = doc["field"];
  t.field.laidSpeedMin = f.Float("laidSpeedMin", 0, 200);
  t.field.laidBelowPlayer = f.Float("laidBelowPlayer", 0, 200);
  t.field.laidClear = f.Float("laidClear", 0, 60);
  t.field.wakeDistance = f.Float("wakeDistance", 0, 120);
  t.field.catchDistance = f.Float("catchDistance", 0, 120);
  // Needs both distances read first; 30 and 30 pass, while 20 and 30 throw, naming wakeDistance.
  if (t.field.wakeDistance < t.field.catchDistance)
    f["wakeDistance"].Fail("expected at least catchDistance");
  t.field.catchIncrease = f.Float("catchIncrease", 0, 100);
  t.field.finalStretch = f.Float("finalStretch", 0, 100000);
  t.field.sideGrip = f.Float("sideGrip", 0, 1000);
  t.field.replaceCrashed = f.Bool("replaceCrashed");
  t.field.settle = f.Float("settle", 0, 1000);
  // Switching the wait off takes an explicit stopTime of 0: a missing member throws, and the other
  // three are still read and checked.
  const ContentReader r = doc["revive"];
  t.revive.stopTime = r.Float("stopTime", 0, 60);
  t.revive.reach = r.Float("reach", 0, 1000);
  t.revive.closeIn = r.Float("closeIn", 0, 60);
  t.revive.slowest = r.Float("slowest", 0, 200);
  t.pushSideways = doc["push"].Float("sideways", 0, 100);
  t.pushAlong = doc["push"].Float("along", 0, 200);
  const ContentReader p = doc["pace"];
  t.pace.reach = p.Float("reach", 0, 150);
  t.pace.pull = p.Float("pull", 0, 10);
  t.pace.pullMax = p.Float("pullMax", 0, 50);
  t.pace.spread = p.Float("spread", 0, 50);
  t.pace.rate = p.Float("rate", 0, 100);
  const ContentReader d = doc["dodge"];
  t.dodge.pathHalfWidth = d.Float("pathHalfWidth", 0, 4.5f);
  // 0 is accepted for pathHalfWidth, as its off switch, but not for the step or the share.
  t.dodge.pathStep = d.Float("pathStep", 0.05f, 30);
  t.dodge.slideShare = d.Float("slideShare", 0.05f, 1);
  t.dodge.decideAgainBeyond = d.Float("decideAgainBeyond", 0, 30);
  t.dodge.probeBeyond = d.Float("probeBeyond", 0, 30);
  t.dodge.keepClearCourse = d.Bool("keepClearCourse");
  t.dodge.driftLookout = d.Bool("driftLookout");
  t.dodge.steadySlide = d.Bool("steadySlide");
  t.body = LoadBody(doc["body"]);
  t.color = doc["look"].Color("ball");
  return t;
}

}  // namespace Corvel::Application::SceneData
