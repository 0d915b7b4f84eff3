/*
 * Turns the scenarios document into a ScenarioTable and later proves that the lanes of a scenario
 * fit its figures. ReadScenarioTable reads the rules first, because each entry is checked by
 * building a scenario of its class from them. ReadDraw works recursively, as a lateral draw can
 * hold further draws in its branches. CheckLanes is a separate step, since it needs the ranges
 * that the figures of the pools accept. Bad data ends the reading through Fail, at the node to
 * blame.
 */
#include "application/content/ScenarioRules.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "application/LevelData.h"
#include "application/content/Content.h"
#include "application/generators/scenarios/LaneCoverage.h"
#include "application/generators/scenarios/ScenarioCatalogue.h"

namespace Corvel::Application::SceneData {

namespace {

using Generators::Scenario;

// "%g" drops trailing zeros, so 2.5 reads "2.5" where std::to_string would give "2.500000". Its
// longest result for a float fits easily in 32 characters.
std::string Describe(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}

// A lane whose ends are equal is a single position and is named as such.
std::string Describe(const Scenario::Lane& lane) {
  if (lane.min == lane.max) return "x = " + Describe(lane.min);
  return "x from " + Describe(lane.min) + " to " + Describe(lane.max);
}

ScenarioEntry ReadEntry(const ContentReader& node, const IsFigure& isFigure,
                        const Generators::ScenarioRules& rules) {
  // The two zeros hold the place of the distances until they are read below. The node itself
  // becomes the entry's `at`, which later checks use to name the place of an error.
  ScenarioEntry s{node.String("name"), node.String("class"), {}, 0, 0, node};
  // A probe of the class tells what it needs.
  const std::unique_ptr<Scenario> kind = Generators::MakeScenario(s.className, rules);
  if (!kind) {
    std::string known;
    for (const std::string& n : Generators::ScenarioClassNames(rules))
      known += (known.empty() ? "" : ", ") + n;
    node["class"].Fail("unknown scenario class \"" + s.className + "\" (known: " + known + ")");
  }
  s.distanceMin = node.Int("distanceMin", 1, 100000);
  s.distanceMax = node.Int("distanceMax", 1, 100000);
  // Equal distances are allowed and give a run of fixed length.
  if (s.distanceMax < s.distanceMin) node["distanceMax"].Fail("must not be below distanceMin");
  if (kind->LaysFigures()) {
    const ContentReader pools = node["pools"];
    if (pools.Size() == 0) pools.Fail("a figure scenario needs at least one pool");
    for (size_t i = 0; i < pools.Size(); ++i) {
      const std::string pool = pools.At(i).String();
      if (!isFigure(pool)) pools.At(i).Fail("no figure pool is called \"" + pool + "\"");
      s.pools.push_back(pool);
    }
  } else if (node.Has("pools") && node["pools"].Size() > 0) {
    // An empty list passes for a class that lays no figures; only a list with names in it is
    // refused.
    node["pools"].Fail(s.className + " lays no figures; it takes no pools");
  }
  return s;
}

// Whether some level (or the endless run) takes copies of the slot in column `i`.
bool Counted(int i) {
  // One row with a number above zero is enough for the column to be in use.
  for (const auto& row : LevelData::lvDatas)
    if (row[static_cast<size_t>(i)] > 0) return true;
  return false;
}

// content/scenarios.json's rules: one per figure scenario class, keyed by the class name.
//   x        the lateral draw: a number (that position), {"between": [lo, hi]} (a float drawn
//            between them), {"chance": p, "then": X, "else": Y} (p percent), {"pick": [{"upTo":
//            20, "x": X}, ...]} (a whole number drawn from 0 to 100 picks the first entry it does
//            not exceed; the last upTo is 100); "chance" and "pick" may first draw a "base",
//            which their branches name as "base" or "-base";
//   figure   "byPosition" (a pool whose figure accepts x, the default) or "anyPool" (blindly);
//   turned   a figure laid at x >= 0 is turned to face back;
//   slide    how a sliding figure moves: "none" (the default), "flipping" or "plain";
//   markers  ["start", "finish"]: the event markers that frame the stretch.
constexpr float kRoadEdge = 10.0f;  // no lateral position lies beyond this

// Catches misspelt optional keys: without this, a rule with "slid" for "slide" would load and
// quietly keep the default motion.
void OnlyKeys(const ContentReader& node, const std::vector<std::string>& allowed) {
  for (const std::string& key : node.Keys())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      std::string list;
      for (const std::string& a : allowed) list += (list.empty() ? "\"" : ", \"") + a + "\"";
      node[key].Fail("unknown key (expected " + list + ")");
    }
}

// Reads one draw and calls itself for the draws nested in it. `inBase` says whether an enclosing
// draw has a "base", which is what allows the words "base" and "-base" here.
Generators::LateralDraw ReadDraw(const ContentReader& node, bool inBase) {
  using Draw = Generators::LateralDraw;
  Draw d;
  const nlohmann::ordered_json& json = node.json();
  if (json.is_number()) {
    d.kind = Draw::Kind::AT;
    d.at = node.Number(-kRoadEdge, kRoadEdge);
    return d;
  }
  if (json.is_string()) {
    const std::string word = node.String();
    if (word != "base" && word != "-base")
      node.Fail("expected a number, \"base\", \"-base\" or an object, got \"" + word + "\"");
    if (!inBase) node.Fail("\"" + word + "\" names no base: only a draw with a \"base\" has one");
    d.kind = word == "base" ? Draw::Kind::BASE : Draw::Kind::MINUS_BASE;
    return d;
  }
  if (!json.is_object())
    node.Fail(
        "expected a number, \"base\", \"-base\" or an object with \"between\", \"chance\" "
        "or \"pick\"");
  if (node.Has("between")) {
    // The kinds exclude each other: "between" beside "chance", "pick" or "base" fails here as an
    // unknown key.
    OnlyKeys(node, {"between"});
    const ContentReader range = node["between"];
    const std::vector<float> ends = range.Floats(-kRoadEdge, kRoadEdge);
    if (ends.size() != 2) range.Fail("expected [low, high]");
    if (ends[1] < ends[0]) range.Fail("high must not be below low");
    d.kind = Draw::Kind::BETWEEN;
    d.low = ends[0];
    d.high = ends[1];
    return d;
  }
  const bool hasBase = node.Has("base");
  // The base is read with the outer `inBase`, not `inner`: it may refer to the base of an
  // enclosing draw, but not to itself.
  if (hasBase) d.base.push_back(ReadDraw(node["base"], inBase));
  const bool inner = inBase || hasBase;
  if (node.Has("chance")) {
    OnlyKeys(node, {"base", "chance", "then", "else"});
    d.kind = Draw::Kind::CHANCE;
    d.chance = node["chance"].Number(0.0, 100.0);
    // The order carries the meaning: parts[0] is the "then" branch and parts[1] the "else" branch.
    d.parts.push_back(ReadDraw(node["then"], inner));
    d.parts.push_back(ReadDraw(node["else"], inner));
    return d;
  }
  if (node.Has("pick")) {
    OnlyKeys(node, {"base", "pick"});
    d.kind = Draw::Kind::PICK;
    const ContentReader entries = node["pick"];
    if (entries.Size() == 0) entries.Fail("expected at least one entry");
    for (size_t i = 0; i < entries.Size(); ++i) {
      const ContentReader entry = entries.At(i);
      OnlyKeys(entry, {"upTo", "x"});
      const int32_t upTo = entry.Int("upTo", 0, 100);
      // Bounds must rise strictly, or an entry could never be picked. With upTo 20, 60 and 100, a
      // draw of 20 takes the first entry, 21 the second and 61 the third; a second entry that also
      // said 20 would get nothing.
      if (!d.upTo.empty() && upTo <= d.upTo.back())
        entry["upTo"].Fail("must be above the entry before's (" + std::to_string(d.upTo.back()) +
                           ")");
      // upTo[i] and parts[i] belong to the same entry, so both lists must grow together.
      d.upTo.push_back(upTo);
      d.parts.push_back(ReadDraw(entry["x"], inner));
    }
    // Otherwise a number drawn above the last bound would match no entry. The list cannot be empty
    // here, as that failed before the loop.
    if (d.upTo.back() != 100)
      entries.At(entries.Size() - 1)["upTo"].Fail("the last entry must reach 100");
    return d;
  }
  // Reached by an object with none of the three kinds, such as one that holds only a "base". Fail
  // throws, so no draw is returned from here.
  node.Fail("expected \"between\", \"chance\" or \"pick\"");
}

}  // namespace

Generators::ScenarioRules ReadScenarioRules(const ContentReader& doc) {
  Generators::ScenarioRules rules;
  const ContentReader table = doc["rules"];
  const std::vector<std::string> names = table.Keys();
  // Probing with an empty table shows which classes exist without any rule. Such a name is refused
  // below, so a rule cannot take the name of a built-in class.
  const Generators::ScenarioRules none;
  for (const std::string& name : names) {
    const ContentReader node = table[name];
    if (name.empty()) node.Fail("a rule needs a class name");
    if (Generators::MakeScenario(name, none))
      node.Fail(name + " lays no figures: it is not a rule of the table");
    OnlyKeys(node, {"x", "figure", "turned", "slide", "markers"});
    Generators::ScenarioRule rule;
    rule.className = name;
    // The outermost draw has no enclosing base, hence false.
    rule.lateral = ReadDraw(node["x"], false);
    if (node.Has("figure")) {
      const std::string figure = node.String("figure");
      if (figure != "byPosition" && figure != "anyPool")
        node["figure"].Fail("expected \"byPosition\" or \"anyPool\", got \"" + figure + "\"");
      // This and the optional keys below only overwrite a default of ScenarioRule when the key is
      // present.
      rule.byPosition = figure == "byPosition";
    }
    if (node.Has("turned")) rule.turned = node.Bool("turned");
    if (node.Has("slide")) {
      const std::string slide = node.String("slide");
      if (slide == "none")
        rule.slide = Scenario::Motion::NONE;
      else if (slide == "flipping")
        rule.slide = Scenario::Motion::FLIPPING;
      else if (slide == "plain")
        rule.slide = Scenario::Motion::PLAIN;
      else
        node["slide"].Fail("expected \"none\", \"flipping\" or \"plain\", got \"" + slide + "\"");
    }
    if (node.Has("markers")) {
      const ContentReader markers = node["markers"];
      // Order and repeats do not matter, since each name only switches its flag on; an empty list
      // leaves both flags as they were.
      for (size_t i = 0; i < markers.Size(); ++i) {
        const std::string marker = markers.At(i).String();
        if (marker == "start")
          rule.startMarker = true;
        else if (marker == "finish")
          rule.finishMarker = true;
        else
          markers.At(i).Fail("expected \"start\" or \"finish\", got \"" + marker + "\"");
      }
    }
    rules.push_back(std::move(rule));
  }
  return rules;
}

ScenarioTable ReadScenarioTable(const ContentReader& doc, const IsFigure& isFigure) {
  const ContentReader slots = doc["slots"];
  // The slots match the level table by position alone, so a missing or extra one would leave
  // columns and scenarios out of step.
  if (slots.Size() != static_cast<size_t>(LevelData::kColumns))
    slots.Fail("expected " + std::to_string(LevelData::kColumns) +
               " scenarios, one per column of the level table, got " +
               std::to_string(slots.Size()));
  // Must come before any ReadEntry call, which needs the rules to recognise the figure classes.
  Generators::ScenarioRules rules = ReadScenarioRules(doc);
  std::vector<ScenarioEntry> entries;
  for (size_t i = 0; i < slots.Size(); ++i) {
    entries.push_back(ReadEntry(slots.At(i), isFigure, rules));
    // Only entries with pools are held to this; a scenario without figures may fill a column that
    // no row counts.
    if (!entries.back().pools.empty() && !Counted(static_cast<int>(i)))
      slots.At(i).Fail("no row of the level table counts column " + std::to_string(i) +
                       ", so its figures would never be laid");
  }
  // The blank stretch and the coin row stand outside the columns, so the test for a counted column
  // does not apply to them.
  ScenarioEntry blank = ReadEntry(doc["scenarioBlank"], isFigure, rules);
  ScenarioEntry coin = ReadEntry(doc["scenarioCoin"], isFigure, rules);
  // The rules are moved only now, because the ReadEntry calls above still read them.
  return {std::move(rules), std::move(entries), std::move(blank), std::move(coin)};
}

// Two standards apply. Take a lane from -4 to 4 and two pools accepting -4 to 1 and -1 to 4: a
// scenario that chooses by position passes, as the pools cover the lane together, while one that
// draws blindly fails, as either pool may be drawn for a position it does not accept.
void CheckLanes(const Scenario& scenario, const std::vector<std::vector<Scenario::Lane>>& perPool,
                const ContentReader& at) {
  const auto lanes = scenario.Lanes();
  if (scenario.ChoosesByPosition()) {
    for (const Scenario::Lane& lane : lanes)
      if (auto gap = Generators::FirstUncovered(lane, perPool))
        at["pools"].Fail(scenario.ClassName() + " can lay a figure at " + Describe(*gap) +
                         ", but no figure of these pools accepts it");
    return;
  }
  // Each pool is passed in a list of its own, so the others cannot fill its gaps. The index also
  // picks the name to blame, which relies on perPool following the order of the entry's pools.
  for (size_t i = 0; i < perPool.size(); ++i)
    for (const Scenario::Lane& lane : lanes)
      if (auto gap = Generators::FirstUncovered(lane, {perPool[i]}))
        at["pools"].At(i).Fail(scenario.ClassName() + " draws its pool blindly and can lay at " +
                               Describe(*gap) + ", which this pool's figure does not accept");
}

}  // namespace Corvel::Application::SceneData
