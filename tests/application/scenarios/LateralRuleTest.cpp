// The rules table of content/scenarios.json: every rule lays its figures inside the lanes it
// declares, at the odds its draw tree gives, turned, chosen, slid and framed as it says; the draw
// tree makes its random draws in the order it reads; a bad table is refused with its place named.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScenarioFixture.h"
#include "application/generators/scenarios/FigureScenario.h"
#include "engine/core/Random.h"
#include "framework/Math.h"

namespace Corvel::Application::Testing {
namespace {

using Generators::LateralDraw;
using Generators::Scenario;
using Generators::ScenarioRule;
using Generators::ScenarioRules;
using Kind = LateralDraw::Kind;

// Rules are checked against two independent models: odds computed from the draw tree, and the same
// draws written out as plain calls. OddsOf walks a rule's tree and predicts the share of each
// fixed x, while Lay has a scenario place real figures whose x and turn are then counted. Other
// tests feed small tables through Rules, which runs the real reader, to compare draws under equal
// seeds or to catch the error message. Lanes are closed intervals here, so a figure exactly on an
// edge is inside.
bool InLanes(double x, const std::vector<Scenario::Lane>& lanes) {
  return std::any_of(lanes.begin(), lanes.end(), [x](const Scenario::Lane& l) {
    return static_cast<double>(l.min) <= x && x <= static_cast<double>(l.max);
  });
}

// The odds of a draw tree worked out from the tree itself: the share of each fixed position, and
// what is left for the bands (float draws).
struct Odds {
  // Keyed by exact x. Together with bands the weights sum to 1 for a complete tree, which makes
  // them comparable with counted shares.
  std::map<double, double> points;
  double bands = 0.0;
  // Mixes in one branch, scaled by the probability of taking it. Branches that end at the same x
  // add up instead of overwriting each other.
  void Add(const Odds& o, double weight) {
    for (const auto& [x, p] : o.points) points[x] += p * weight;
    bands += o.bands * weight;
  }
};

// The share of the 101 equally likely draws of 0..100 that fall below `chance`.
double Below(double chance) { return std::clamp(std::ceil(chance), 0.0, 101.0) / 101.0; }

// Recurses through the tree without drawing anything. The base argument holds the odds of the
// nearest enclosing base draw, which a "base" or "-base" leaf then stands for.
Odds OddsOf(const LateralDraw& d, const Odds& base) {
  Odds out;
  switch (d.kind) {
    case Kind::AT:
      out.points[d.at] = 1.0;
      return out;
    case Kind::BETWEEN:
      // A band of zero width has one possible result, so it counts as a fixed position.
      if (d.low == d.high)
        out.points[d.low] = 1.0;
      else
        out.bands = 1.0;
      return out;
    case Kind::BASE:
      return base;
    case Kind::MINUS_BASE:
      // Mirroring moves the fixed positions to the other side, but a mirrored band is still a band
      // and keeps its weight.
      for (const auto& [x, p] : base.points) out.points[-x] = p;
      out.bands = base.bands;
      return out;
    case Kind::CHANCE:
    case Kind::PICK:
      break;
  }
  // A node's own base replaces the inherited one for its branches; without one the inherited base
  // is passed on. The own base is itself evaluated against the outer one.
  const Odds drawn = d.base.empty() ? base : OddsOf(d.base.front(), base);
  if (d.kind == Kind::CHANCE) {
    // With a chance of 50 the draws 0 to 49 count as below it, so this branch gets 50/101 and the
    // other 51/101, not an even half each.
    out.Add(OddsOf(d.parts[0], drawn), Below(d.chance));
    out.Add(OddsOf(d.parts[1], drawn), 1.0 - Below(d.chance));
    return out;
  }
  // Starting at -1 lets the first entry count draw 0 as well. Bounds of 20, 40 and 100 give
  // 21/101, 20/101 and 60/101, which sum to 1.
  int32_t below = -1;
  for (size_t i = 0; i < d.parts.size(); ++i) {
    out.Add(OddsOf(d.parts[i], drawn), std::max(0, d.upTo[i] - below) / 101.0);
    below = std::max(below, d.upTo[i]);
  }
  return out;
}

class LateralRuleTest : public ScenarioFixture {
 protected:
  // Lays `n` figures from `s` (each given back at once) and returns their x and turn.
  std::vector<std::pair<double, double>> Lay(Scenario* s, Pool* pool, int n) {
    // The look-ahead is put far beyond the stretch these steps cover, since they are made by hand
    // without moving the camera.
    generator->distance = 1.0e9f;
    s->Reset();
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < n; ++i) {
      s->Create();
      auto used = InUse(pool);
      // ASSERT macros need a void function, so the failure is recorded and the loop left by hand;
      // otherwise used[0] could be read from an empty list.
      if (used.size() != 1) {
        ADD_FAILURE() << "expected one figure per step";
        break;
      }
      out.emplace_back(Where(used[0]).x, Corvel::Node_Rotation::GetRotationY(used[0]));
      // Stops running tweens before the figure goes back, so that none is left acting on a pooled
      // node.
      used[0]->StopTweens();
      used[0]->Destroy(true);
    }
    return out;
  }
  // Wraps a bare rules table into a document and parses it under the shipped file's name, which is
  // why expected messages start with that name. The ordered JSON type keeps the rules in the order
  // written, so callers may index the result.
  static ScenarioRules Rules(const nlohmann::ordered_json& table) {
    nlohmann::ordered_json doc;
    doc["rules"] = table;
    return SceneData::ReadScenarioRules(
        SceneData::ContentReader::Parse(doc.dump(), "content/scenarios.json"));
  }
};

TEST_F(LateralRuleTest, EveryRuleLaysInItsLanesAtItsOddsAndTurnsAsItSays) {
  constexpr int kDraws = 1500;
  // The loop below would pass without checking anything if the table were empty.
  ASSERT_FALSE(ShippedRules().empty());
  for (const ScenarioRule& rule : ShippedRules()) {
    SCOPED_TRACE(rule.className);
    // A pool without ranges accepts every x, so the choice of figure cannot filter the draws and
    // distort the counted shares.
    Pool* pool = FigurePool("any." + rule.className, {}, 2);
    Scenario* s = MakeScenario(rule.className, {pool}, 100000000);
    const std::vector<Scenario::Lane> lanes = s->Lanes();
    ASSERT_FALSE(lanes.empty());
    std::map<double, int> at;
    int inBands = 0;
    bool left = false, right = false;
    // The outermost draw has no enclosing base, hence the empty odds.
    const Odds odds = OddsOf(rule.lateral, {});
    for (const auto& [x, turn] : Lay(s, pool, kDraws)) {
      EXPECT_TRUE(InLanes(x, lanes)) << "x = " << x << " is outside the declared lanes";
      const bool faced = std::abs(std::abs(turn) - 180.0) < 0.01;
      // A turned rule faces figures from the centre rightwards, x = 0 included; those on the left
      // stay forward. The turn may read as 180 or -180, so its magnitude is compared.
      EXPECT_EQ(faced, rule.turned && x >= 0.0) << "x = " << x << ", turn " << turn;
      if (!faced) {
        EXPECT_NEAR(turn, 0.0, 0.01);
      }
      // The lookup is exact: a fixed position counts only if the figure's x equals the rule's
      // number, and anything else goes to the bands.
      if (odds.points.count(x))
        at[x] += 1;
      else
        ++inBands;
      left = left || x < 0.0;
      right = right || x > 0.0;
    }
    // Indexing the map yields 0 for a position that was never drawn, so a missing position fails
    // here instead of being skipped.
    for (const auto& [x, share] : odds.points)
      EXPECT_NEAR(static_cast<double>(at[x]) / kDraws, share, 0.04) << "share at x = " << x;
    EXPECT_NEAR(static_cast<double>(inBands) / kDraws, odds.bands, 0.04) << "share in bands";
    const bool reachesRight = std::any_of(lanes.begin(), lanes.end(),
                                          [](const Scenario::Lane& l) { return l.max > 0.0f; });
    // A figure at x = 0 sets neither flag, so this asks for real hits on both sides, but only of
    // rules whose lanes reach past the centre.
    if (reachesRight) {
      EXPECT_TRUE(left && right) << "both halves of the road get figures";
    }
  }
}

TEST_F(LateralRuleTest, EveryRuleChoosesSlidesAndFramesAsItSays) {
  for (const ScenarioRule& rule : ShippedRules()) {
    SCOPED_TRACE(rule.className);
    // A figure that accepts no position of the road: only a blind choice lays it.
    Pool* nowhere = FigurePool("nowhere." + rule.className, {{9.0f, 9.0f}}, 2);
    Scenario* blind = MakeScenario(rule.className, {nowhere}, 100000000);
    generator->distance = 1.0e9f;
    blind->Reset();
    blind->Create();
    // A rule choosing by position finds no figure for its drawn x and lays nothing; a blind rule
    // lays this one regardless.
    EXPECT_EQ(InUse(nowhere).size(), rule.byPosition ? 0u : 1u);
    for (Corvel::Node* n : InUse(nowhere)) n->Destroy(true);

    // A sliding figure anywhere: the sequence the rule names, or none.
    Pool* sliding = FigurePool("sliding." + rule.className, {}, 2, 1);
    Scenario* slider = MakeScenario(rule.className, {sliding}, 100000000);
    slider->Reset();
    slider->Create();
    ASSERT_EQ(InUse(sliding).size(), 1u);
    Corvel::Node* f = InUse(sliding)[0];
    // The two motions are told apart by the name of the tween they start. A rule without a slide
    // must leave both names unset.
    EXPECT_EQ(static_cast<bool>(f->GetTween("animation")),
              rule.slide == Scenario::Motion::FLIPPING);
    EXPECT_EQ(static_cast<bool>(f->GetTween("tween.animation")),
              rule.slide == Scenario::Motion::PLAIN);
    f->StopTweens();
    f->Destroy(true);
    // This step may have laid markers of its own, and they would be counted among those of the
    // framed run below.
    for (Corvel::Node* n : InUse(controller->elements.events)) n->Destroy(true);

    // Framed stretches, with the usual look-ahead: a run of 60 lays two figures of 40 (200 to 280),
    // then starts again at 300.
    Scenario* framed =
        MakeScenario(rule.className, {FigurePool("framed." + rule.className, {}, 10)}, 60);
    StartRun(framed);
    // Brings the look-ahead back from 1e9 before the generator runs by itself. From camera z 100
    // it reaches 250, past the second figure's start at 240.
    generator->distance = 150.0f;
    SetCameraZ(100.0f);
    generator->UpdateComponents();
    using Type = Entities::Event::Type;
    std::vector<std::pair<float, Type>> expected;
    if (rule.startMarker) expected.emplace_back(200.0f, Type::SCENARIO_5_START);
    if (rule.finishMarker) expected.emplace_back(280.0f, Type::SCENARIO_5_FINISH);
    if (rule.startMarker) expected.emplace_back(300.0f, Type::SCENARIO_5_START);
    std::vector<std::pair<float, Type>> laid;
    for (Corvel::Node* n : InUse(controller->elements.events))
      laid.emplace_back(Where(n).z, n->gameObject()->GetComponent<Entities::Event>()->type);
    // Compares order and number as well as places, so a rule without markers must leave the events
    // pool empty.
    EXPECT_EQ(laid, expected);
    for (Corvel::Node* n : InUse(controller->elements.events)) n->Destroy(true);
    SetCameraZ(0.0f);
  }
}

TEST_F(LateralRuleTest, TheDrawMakesItsRandomDrawsInTheOrderItReads) {
  // Nested inside the rules below, this makes a second random draw, but only when its branch is
  // taken.
  const nlohmann::ordered_json edge = {{"chance", 50}, {"then", 4}, {"else", -4}};
  const ScenarioRules rules = Rules({
      {"Sides",
       {{"x",
         {{"base", {{"between", {2, 4}}}},
          {"pick",
           {{{"upTo", 20}, {"x", "-base"}},
            {{"upTo", 40}, {"x", "base"}},
            {{"upTo", 100}, {"x", edge}}}}}}}},
      {"CentreOrEdge",
       {{"x",
         {{"base", {{"between", {-2, 2}}}}, {"chance", 80}, {"then", edge}, {"else", "base"}}}}},
      {"Columns",
       {{"x",
         {{"pick",
           {{{"upTo", 25}, {"x", {{"between", {-2, 2}}}}},
            {{"upTo", 70}, {"x", -4}},
            {{"upTo", 100}, {"x", 0}}}}}}}},
  });
  // The same draws written out by hand, call by call.
  const auto either = [] { return Math::Probably(50) ? 4.0 : -4.0; };
  // The order of calls is the point here: a base is drawn first, even when a later branch ignores
  // it, and a band inside a pick is drawn only after the pick.
  const std::map<std::string, std::function<double()>> byHand = {
      {"Sides",
       [&] {
         const double r = Math::Random(2.0f, 4.0f);
         const int32_t a = Math::Random(0, 100);
         // A draw of 20 still mirrors r, 21 to 40 keep it, and from 41 on r is discarded for an
         // edge, which costs one more draw.
         return a <= 20 ? -r : a <= 40 ? r : either();
       }},
      {"CentreOrEdge",
       [&] {
         double x = Math::Random(-2.0f, 2.0f);
         if (Math::Probably(80)) x = either();
         return x;
       }},
      {"Columns",
       [] {
         const int32_t a = Math::Random(0, 100);
         if (a <= 25) return static_cast<double>(Math::Random(-2.0f, 2.0f));
         return a <= 70 ? -4.0 : 0.0;
       }},
  };
  // Lanes are expected in ascending order with contained ones absorbed: the edges at -4 and 4
  // vanish into the bands of "Sides", and 0 into the middle band of "Columns".
  const std::map<std::string, std::vector<Scenario::Lane>> lanes = {
      {"Sides", {{-4.0f, -2.0f}, {2.0f, 4.0f}}},
      {"CentreOrEdge", {{-4.0f, -4.0f}, {-2.0f, 2.0f}, {4.0f, 4.0f}}},
      {"Columns", {{-4.0f, -4.0f}, {-2.0f, 2.0f}}},
  };
  for (const ScenarioRule& rule : rules) {
    SCOPED_TRACE(rule.className);
    for (uint64_t seed : {1u, 7u, 42u}) {
      Engine::Random::Seed(seed);
      std::vector<double> drawn;
      for (int i = 0; i < 300; ++i) drawn.push_back(rule.lateral.Draw());
      // Takes one number more to see where the generator stands. A surplus or missing draw at the
      // very end would leave the positions equal but show up here.
      const uint32_t after = Engine::Random::Next();
      Engine::Random::Seed(seed);
      std::vector<double> expected;
      for (int i = 0; i < 300; ++i) expected.push_back(byHand.at(rule.className)());
      EXPECT_EQ(drawn, expected);
      EXPECT_EQ(after, Engine::Random::Next()) << "as many draws as by hand";
    }
    const auto got = rule.lateral.Lanes();
    const auto& want = lanes.at(rule.className);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].min, want[i].min);
      EXPECT_EQ(got[i].max, want[i].max);
    }
  }
}

TEST_F(LateralRuleTest, ABadTableIsRefusedWithItsPlaceNamed) {
  struct Case {
    const char* name;
    nlohmann::ordered_json rule;
    std::string expected;  // a part of the message
  };
  const std::vector<Case> cases = {
      {"no draw", {{"turned", true}}, "/rules/R: missing \"x\""},
      {"a word for a number", {{"x", "left"}}, "/rules/R/x: expected a number, \"base\""},
      {"a base without one", {{"x", "-base"}}, "/rules/R/x: \"-base\" names no base"},
      {"off the road", {{"x", 12}}, "/rules/R/x: expected a number from -10 to 10"},
      {"a band upside down", {{"x", {{"between", {2, -2}}}}}, "/rules/R/x/between: high must"},
      {"a chance above 100",
       {{"x", {{"chance", 120}, {"then", 4}, {"else", -4}}}},
       "/rules/R/x/chance: expected a number from 0 to 100"},
      {"a chance without else",
       {{"x", {{"chance", 50}, {"then", 4}}}},
       "/rules/R/x: missing \"else\""},
      {"picks out of order",
       {{"x", {{"pick", {{{"upTo", 50}, {"x", 0}}, {{"upTo", 40}, {"x", 2}}}}}}},
       "/rules/R/x/pick/1/upTo: must be above the entry before's (50)"},
      {"picks short of 100",
       {{"x", {{"pick", {{{"upTo", 50}, {"x", 0}}, {{"upTo", 90}, {"x", 2}}}}}}},
       "/rules/R/x/pick/1/upTo: the last entry must reach 100"},
      {"a misspelt key", {{"x", 0}, {"turn", true}}, "/rules/R/turn: unknown key"},
      {"an unknown choice",
       {{"x", 0}, {"figure", "nearest"}},
       "/rules/R/figure: expected \"byPosition\""},
      {"an unknown slide", {{"x", 0}, {"slide", "wobble"}}, "/rules/R/slide: expected \"none\""},
      {"an unknown marker",
       {{"x", 0}, {"markers", nlohmann::ordered_json::array({"middle"})}},
       "/rules/R/markers/0: expected \"start\""},
  };
  // If nothing is thrown the message stays empty and the search fails, so an accepted bad table is
  // reported under its case name.
  for (const Case& c : cases) {
    std::string message;
    try {
      Rules({{"R", c.rule}});
    } catch (const SceneData::ContentError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find("content/scenarios.json: " + c.expected), std::string::npos)
        << c.name << ": " << message;
  }
  std::string message;
  try {
    // Kept apart from the cases because the rule's name is at fault, not its content: a class that
    // lays no figures cannot have a rule.
    Rules({{"ScenarioCoin", {{"x", 0}}}});
  } catch (const SceneData::ContentError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("/rules/ScenarioCoin: ScenarioCoin lays no figures"), std::string::npos)
      << message;
}

TEST_F(LateralRuleTest, TurnedScenariosFaceAPooledFigureAgainOnItsNextUse) {
  // A figure turned by one scenario comes back from the pool; an unturned scenario lays it facing
  // forward again.
  Pool* pool = FigurePool("shared", {}, 2);
  // Both rules draw the same fixed x, so the turn is the only difference between them.
  ScenarioRules rules =
      Rules({{"Turning", {{"x", 4}, {"turned", true}}}, {"Straight", {{"x", 4}}}});
  Scenario* turning =
      Wire(scene.CreateObject("turning")->AddComponent<Generators::FigureScenario>(rules[0]),
           {pool}, 100000000, "turning");
  Scenario* straight =
      Wire(scene.CreateObject("straight")->AddComponent<Generators::FigureScenario>(rules[1]),
           {pool}, 100000000, "straight");
  generator->distance = 1.0e9f;
  for (int i = 0; i < 40; ++i) {
    turning->Reset();
    turning->Create();
    EXPECT_NEAR(std::abs(Corvel::Node_Rotation::GetRotationY(InUse(pool)[0])), 180.0, 0.01);
    // Given back before the other scenario lays, so that the pool has one figure in use and index
    // 0 is the one just laid.
    InUse(pool)[0]->Destroy(true);
    straight->Reset();
    straight->Create();
    EXPECT_NEAR(Corvel::Node_Rotation::GetRotationY(InUse(pool)[0]), 0.0, 0.01);
    InUse(pool)[0]->Destroy(true);
  }
}

}  // namespace
}  // namespace Corvel::Application::Testing
