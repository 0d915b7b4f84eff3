/*
 * Reads the pieces document section by section into one PieceTuning. Each number is read together
 * with the range it must lie in, and each minimum and maximum pair then passes through Ordered.
 * The first bad value throws, so a caller gets either the complete set or nothing. No state is
 * kept here between calls.
 */
#include "application/content/PieceTuning.h"

#include <string>

#include "application/content/Content.h"

namespace Corvel::Application::SceneData {

namespace {

// Reports the failure at the maximum's key, so the message leads to a value that can be edited.
// Equal ends pass, which allows a fixed value: 5 and 5 is accepted, 5 and 4 is not. Both int32_t
// and float widen to double without loss, so one helper serves both kinds of pair.
void Ordered(const ContentReader& node, const char* maxKey, double min, double max) {
  if (max < min) node[maxKey].Fail("must not be below its minimum");
}

}  // namespace

PieceTuning LoadPieceTuning() {
  const ContentReader doc = ContentReader::Load("pieces");
  PieceTuning t{};
  const ContentReader g = doc["generators"];
  t.boostOn = g.Bool("boost");
  t.coinOn = g.Bool("coin");
  t.decorationOn = g.Bool("decoration");
  t.dustOn = g.Bool("dust");
  const ContentReader ramp = doc["trampoline"];
  t.rampWidth = ramp.Float("width", 0.5f, 9.0f);
  t.rampLength = ramp.Float("length", 0.5f, 20.0f);
  t.rampHeight = ramp.Float("height", 0.1f, 5.0f);
  const ContentReader coin = doc["coin"];
  t.coinColor = coin.Color("color");
  t.coinSize = coin.Float("size", 0.1f, 2.0f);
  t.coinHeight = coin.Float("height", 0.0f, 3.0f);
  t.coinEffect = coin.Color("effectColor");
  const ContentReader boost = doc["boost"];
  t.padColor = boost.Color("pad");
  t.chevronColor = boost.Color("chevron");
  t.padWidth = boost.Float("width", 0.5f, 9.0f);
  t.padLength = boost.Float("length", 0.5f, 10.0f);
  t.boostEffect = boost.Color("effectColor");
  const ContentReader columns = doc["decorations"];
  // Checked before the loop, so a returned tuning holds exactly four columns, in file order.
  if (columns.Size() != 4) columns.Fail("expected the four decoration sets");
  for (size_t i = 0; i < columns.Size(); ++i) {
    const ContentReader c = columns.At(i);
    // The values fill Column by position, in its declared order of width, depth, height and taper;
    // all are floats, so a swapped pair would still compile.
    t.columns.push_back({c.Float("width", 0.1f, 20.0f), c.Float("depth", 0.1f, 20.0f),
                         c.Float("height", 1.0f, 100.0f), c.Float("taper", 0.0f, 1.0f)});
  }
  const ContentReader dust = doc["dust"];
  t.countMin = dust.Int("countMin", 0, 50);
  t.countMax = dust.Int("countMax", 0, 50);
  // The ranges alone would let countMin 30 with countMax 10 through, as each lies within 0 to 50.
  Ordered(dust, "countMax", t.countMin, t.countMax);
  t.dustMinX = dust.Float("positionMinX", 0.0f, 50.0f);
  t.dustMaxX = dust.Float("positionMaxX", 0.0f, 50.0f);
  Ordered(dust, "positionMaxX", t.dustMinX, t.dustMaxX);
  t.dustMinY = dust.Float("positionMinY", -10.0f, 50.0f);
  t.dustMaxY = dust.Float("positionMaxY", -10.0f, 50.0f);
  Ordered(dust, "positionMaxY", t.dustMinY, t.dustMaxY);
  // A gap of at least 1 keeps the generator moving on.
  t.stepMin = dust.Int("stepMin", 1, 500);
  t.stepMax = dust.Int("stepMax", 1, 500);
  Ordered(dust, "stepMax", t.stepMin, t.stepMax);
  t.speedMin = dust.Float("speedMin", 0.0f, 5.0f);
  t.speedMax = dust.Float("speedMax", 0.0f, 5.0f);
  Ordered(dust, "speedMax", t.speedMin, t.speedMax);
  t.dustSize = dust.Float("size", 0.01f, 1.0f);
  t.dustColor = dust.Color("color");
  t.trailTime = dust.Float("trailTime", 0.0f, 5.0f);
  t.trailWidth = dust.Float("trailWidth", 0.0f, 1.0f);
  const ContentReader sign = doc["sign"];
  t.postColor = sign.Color("post");
  t.flagColor = sign.Color("flag");
  t.labelColor = sign.Color("labelColor");
  t.labelSize = sign.Float("labelSize", 0.1f, 10.0f);
  return t;
}

}  // namespace Corvel::Application::SceneData
