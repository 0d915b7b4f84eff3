// The fairness check against the game's own physics: its flights off the content's ramps cover
// the ball's real ones, the humps it refuses really break the ball, the edge gap it accepts the
// ball really takes, no shipped figure has a place that holds the ball, and the guard ends a
// race whose ball is held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "application/content/Content.h"
#include "application/content/FigureCheck.h"
#include "application/generators/scenarios/Scenario.h"
#include "application/generators/scenarios/ScenarioCatalogue.h"
#include "application/scene/FigurePrefabs.h"
#include "application/scene/ScenarioPrefabs.h"
#include "tests/application/figures/RealRide.h"

namespace {

using Corvel::Application::SceneData::ContentError;
using Corvel::Application::SceneData::ContentReader;
using Corvel::Application::SceneData::FigureCheck;
using Corvel::Application::SceneData::FigureLayout;
using Corvel::Application::SceneData::FigurePart;
using Corvel::Application::SceneData::LoadFigureCheck;
using Corvel::Application::SceneData::LoadFigureLayouts;
using Kind = FigurePart::Kind;

FigurePart Piece(Kind kind, float x, float z, glm::vec3 size, bool rising = true) {
  FigurePart p;
  p.kind = kind;
  p.at = {x, z};
  p.size = size;
  p.rising = rising;
  return p;
}

// Every ramp shape the shipped figures have, as it rises along the road.
std::vector<glm::vec3> RampShapes() {
  std::vector<glm::vec3> shapes;
  for (const FigureLayout& f : LoadFigureLayouts())
    for (const FigurePart& p : f.parts)
      if (p.kind == Kind::Ramp && std::find(shapes.begin(), shapes.end(), p.size) == shapes.end())
        shapes.push_back(p.size);
  return shapes;
}

// Over each ramp, at speeds across the game's range, the ball's real bottom from the ramp's top
// to its landing lies within the check's paths, widened by their margin.
TEST(RealFlight, TheChecksFlightsCoverTheBallsRealOnes) {
  const FigureCheck check(LoadFigureCheck());
  const float margin = check.settings().margin;
  const std::vector<glm::vec3> shapes = RampShapes();
  ASSERT_FALSE(shapes.empty());
  for (const glm::vec3& size : shapes)
    for (float speed = check.settings().speeds.front(); speed <= check.settings().speeds.back();
         speed += 4.0f)
      for (float offset : {0.0f, 0.3f, 0.6f}) {  // where the ball stands within a step
        SCOPED_TRACE(std::to_string(size.x) + " wide at " + std::to_string(speed));
        const float front = 30.0f, top = front + size.z;
        RealRide::Setup s;
        s.parts = {Piece(Kind::Ramp, 0.0f, front + size.z * 0.5f, size)};
        s.speed = speed;
        s.start = {0.0f, 0.5f, 20.0f + offset};
        s.seconds = 2.0;
        const RealRide::Ride ride = RealRide::Roll(s);
        ASSERT_FALSE(ride.crashed);
        const auto paths = check.Flights(front, 0.0f, top, size.y, speed, top + 60.0f);
        float worst = 0.0f;
        bool flew = false;
        for (const glm::vec3& c : ride.path) {
          const float bottom = c.y - 0.5f;
          if (c.z < top || (flew && bottom < 0.02f)) {
            if (flew) break;
            continue;
          }
          flew = true;
          // The band of the check's paths at this z.
          float lo = 1e9f, hi = -1e9f;
          for (const auto& path : paths)
            for (size_t k = 1; k < path.steps.size(); ++k)
              if (path.steps[k - 1].z <= c.z && c.z <= path.steps[k].z) {
                const auto& a = path.steps[k - 1];
                const auto& b = path.steps[k];
                const float t = (c.z - a.z) / std::max(b.z - a.z, 1e-6f);
                const float y = a.bottom + (b.bottom - a.bottom) * t;
                lo = std::min(lo, y), hi = std::max(hi, y);
              }
          if (lo > hi) continue;  // beyond where every path has landed
          worst = std::max({worst, lo - bottom, bottom - hi});
        }
        EXPECT_TRUE(flew);
        EXPECT_LE(worst, margin) << "the real bottom left the check's band by " << worst;
      }
}

// A full-width ramp with a full-width block 4 past its top: with a block 2.4 or 1.6 high the check
// refuses it, naming the figure, the place and why, and the real ball breaks on it at every speed;
// the shipped hump's low wall the check accepts and the ball clears.
TEST(RealFlight, TallHumpsAreRefusedAndReallyBreakTheBall) {
  struct Case {
    float height, z, depth;
    bool fair;
  };
  // The last: the shipped hump's 0.5-high wall, 0.5 past the ramp's top.
  for (const Case c : {Case{2.4f, 0.5f, 1.0f, false}, Case{1.6f, 0.5f, 1.0f, false},
                       Case{0.5f, -2.0f, 2.0f, true}}) {
    SCOPED_TRACE(c.height);
    const std::vector<FigurePart> hump = {
        Piece(Kind::Ramp, 0.0f, -5.25f, {9.5f, 1.2f, 3.5f}),
        Piece(Kind::Block, 0.0f, c.z, {9.5f, c.height, c.depth}),
    };
    nlohmann::ordered_json doc = ContentReader::Load("figures").json();
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    for (const FigurePart& p : hump) {
      nlohmann::ordered_json part = {{"kind", p.kind == Kind::Ramp ? "ramp" : "block"},
                                     {"at", {p.at.x, p.at.y}},
                                     {"size", {p.size.x, p.size.y, p.size.z}}};
      if (p.kind == Kind::Ramp) part["rising"] = p.rising;
      parts.push_back(part);
    }
    doc["figures"]["hump"] = {
        {"space", 7}, {"index", 0}, {"positions", {{-0.2, -0.2}}}, {"parts", parts}};
    // Laid, unturned, where the shipped humps are.
    nlohmann::ordered_json slots = ContentReader::Load("scenarios").json();
    for (auto& slot : slots["slots"])
      if (slot["name"] == "triples") slot["pools"].push_back("hump");
    const auto check = [&] {
      Corvel::Application::SceneData::CheckFigures(
          ContentReader::Parse(doc.dump(), "content/figures.json"),
          ContentReader::Parse(slots.dump(), "content/scenarios.json"));
    };
    if (c.fair) {
      EXPECT_NO_THROW(check());
    } else {
      try {
        check();
        ADD_FAILURE() << "accepted";
      } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(
            what.find("/figures/hump: unfair figure: no gap of 1.5 nor a way over at x = -0.2: "
                      "thrown off the ramp at z = -3.5 at 24 a second, its bottom"),
            std::string::npos)
            << what;
        EXPECT_NE(what.find("meets the piece at z = 0 to 1 (" +
                            std::string(c.height == 2.4f ? "2.4" : "1.6") + " high)"),
                  std::string::npos)
            << what;
      }
    }
    for (double speed : {24.0, 40.0, 56.0}) {
      RealRide::Setup s;
      FigureLayout laid;
      laid.parts = hump;
      s.parts = RealRide::Laid(laid, 0.0f, 40.0f, false);
      s.speed = speed;
      s.seconds = 1.5;
      s.stopAtZ = 60.0f;
      EXPECT_EQ(RealRide::Roll(s).crashed, !c.fair) << speed;
    }
  }
}

// A block leaving 1.5 of road at the edge: the check accepts it, and the ball rolling with its
// centre 0.5 from the edge passes it at the slowest and the fastest speed.
TEST(RealFlight, AnEdgeGapOfTheRuleIsTakenByTheBall) {
  FigureLayout f;
  f.name = "edge";
  f.space = 1;
  f.parts = {Piece(Kind::Block, -1.5f, 0.0f, {9.0f, 1.6f, 1.5f})};
  f.plain = true, f.turned = false;
  f.positions = {{0.0f, 0.0f}};
  const FigureCheck check(LoadFigureCheck());
  EXPECT_EQ(check.Problem(f), "");
  for (double speed : {24.0, 56.0}) {
    RealRide::Setup s;
    s.parts = RealRide::Laid(f, 0.0f, 40.0f, false);
    s.start = {4.0f, 0.5f, 20.0f};
    s.speed = speed;
    s.seconds = 1.5;
    s.stopAtZ = 50.0f;
    const RealRide::Ride ride = RealRide::Roll(s);
    EXPECT_FALSE(ride.crashed) << speed;
    EXPECT_GT(ride.endZ, 42.0f) << speed;
  }
}

// Where a ball put down on or around `parts` (a figure laid at z = 40) is held: put on the road and
// dropped from above the highest piece at every point of a grid across the road (every `dx`) and
// along the figure (every `dz`, from `front` to `back`), protected as after a revive (passing
// through shapes) or not, at the slowest and the fastest speed, it must either break or roll on
// past the figure. Returns where it stayed instead.
std::vector<std::string> HoldingPlaces(const std::vector<FigurePart>& parts, float front,
                                       float back, float dx, float dz) {
  std::vector<std::string> held;
  for (float bx = -4.5f; bx <= 4.5f + 1e-4f; bx += dx)
    for (float bz = front; bz <= back + 1e-4f; bz += dz)
      for (const float y : {0.5f, 2.2f})
        for (const float protect : {0.0f, 5.0f})
          for (const double speed : {24.0, 56.0}) {
            RealRide::Setup s;
            s.parts = parts;
            s.start = {bx, y, 40.0f + bz};
            s.speed = speed;
            s.protect = protect;
            s.seconds = 1.5;
            s.stopAtZ = 40.0f + back + 4.0f;
            const RealRide::Ride ride = RealRide::Roll(s);
            if (ride.crashed || ride.endZ > s.stopAtZ) continue;
            held.push_back("(" + std::to_string(bx) + ", " + std::to_string(y) + ", " +
                           std::to_string(bz) + ") at " + std::to_string(int(speed)) +
                           (protect > 0 ? " protected" : ""));
          }
  return held;
}

std::set<std::string> TurningSlotsFigures() {
  const ContentReader scenarios = ContentReader::Load("scenarios");
  std::set<std::string> turning;
  const auto rules = Corvel::Application::SceneData::ReadScenarioRules(scenarios);
  for (size_t i = 0; i < scenarios["slots"].Size(); ++i) {
    const ContentReader slot = scenarios["slots"].At(i);
    if (!slot.Has("pools")) continue;
    const std::unique_ptr<Corvel::Application::Generators::Scenario> kind =
        Corvel::Application::Generators::MakeScenario(slot.String("class"), rules);
    if (!kind || !kind->TurnsOnTheRight()) continue;
    for (size_t k = 0; k < slot["pools"].Size(); ++k) turning.insert(slot["pools"].At(k).String());
  }
  return turning;
}

// The search finds the place the humps once had: a protected ball through the low wall comes to
// rest against the high end of the ramp down behind it.
TEST(RestingPlaces, TheSearchFindsTheOldHumpsHold) {
  FigureLayout old;
  old.parts = {Piece(Kind::Ramp, 0.0f, -3.25f, {9.5f, 1.2f, 3.5f}),
               Piece(Kind::Block, 0.0f, 0.0f, {9.5f, 0.7f, 2.0f}),
               Piece(Kind::Ramp, 0.0f, 3.25f, {9.5f, 1.2f, 3.5f}, false)};
  EXPECT_FALSE(
      HoldingPlaces(RealRide::Laid(old, 0.0f, 40.0f, false), -2.0f, 2.0f, 1.5f, 0.5f).empty());
}

// No shipped figure holds the ball. Only pieces that do not break the ball can hold it (a shape
// breaks it, or lets the protected ball through), so every figure with a ramp is searched finely,
// at both ends and the middle of where it is laid, in the turn its slots lay it in there; every
// other figure coarsely, where it is first laid.
TEST(RestingPlaces, NoShippedFigureHoldsTheBall) {
  const std::set<std::string> turning = TurningSlotsFigures();
  for (const FigureLayout& f : LoadFigureLayouts()) {
    const bool ramp = std::any_of(f.parts.begin(), f.parts.end(),
                                  [](const FigurePart& p) { return p.kind == Kind::Ramp; });
    const float lo = f.positions.empty() ? -4.0f : std::max(-4.0f, f.positions.front().x);
    const float hi = f.positions.empty() ? 4.0f : std::min(4.0f, f.positions.front().y);
    const std::vector<float> places =
        ramp ? std::vector<float>{lo, 0.5f * (lo + hi), hi} : std::vector<float>{lo};
    const float space = float(f.space);
    for (const float x : places) {
      const bool turned = turning.count(f.name) > 0 && x >= 0.0f;
      const std::vector<std::string> held =
          HoldingPlaces(RealRide::Laid(f, x, 40.0f, turned), -space - 1.0f, space,
                        ramp ? 0.75f : 2.25f, ramp ? 0.5f : 1.5f);
      EXPECT_TRUE(held.empty()) << f.name << " at x = " << x << (turned ? " turned" : "")
                                << " holds a ball put at " << held.front() << " (of " << held.size()
                                << ")";
    }
  }
}

// A hump whose falling ramp's high end stands right behind its wall holds a protected ball that
// passed through the wall: the guard ends the wait within its time, as a crash at that spot.
TEST(RestingPlaces, TheGuardEndsARaceWhoseBallIsHeld) {
  const std::vector<FigurePart> wedge = {
      Piece(Kind::Block, 0.0f, 40.0f, {9.5f, 0.7f, 2.0f}),
      Piece(Kind::Ramp, 0.0f, 41.0f + 0.5f + 1.75f, {9.5f, 1.2f, 3.5f}, false)};
  const float stuck = ContentReader::Load("game")["race"].Float("stuckSeconds", 0.5f, 60.0f);
  RealRide::Setup s;
  s.parts = wedge;
  s.start = {0.0f, 0.5f, 30.0f};
  s.speed = 24.0;
  s.protect = 5.0f;
  s.seconds = 10.0;
  // Without the guard the ball stays against the ramp's high end for the whole ride.
  const RealRide::Ride held = RealRide::Roll(s);
  ASSERT_FALSE(held.crashed);
  EXPECT_LT(held.endZ, 42.0f);
  // With it, the race takes it as a crash no later than the guard's time after it stopped.
  s.stuck = stuck;
  const RealRide::Ride guarded = RealRide::Roll(s);
  ASSERT_TRUE(guarded.crashed);
  size_t stopped = 0;  // the first frame from which the ball gained less than 1 along the track
  for (size_t i = 0; i < guarded.path.size(); ++i)
    if (guarded.path.back().z - guarded.path[i].z < 1.0f) {
      stopped = i;
      break;
    }
  const double waited = double(guarded.path.size() - stopped) / 60.0;
  EXPECT_LE(waited, stuck + 0.1);
  EXPECT_GE(waited, stuck - 0.1);
}

}  // namespace
