#include "application/scene/ScenarioPrefabs.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "application/Controller.h"
#include "application/LevelData.h"
#include "application/entities/Event.h"
#include "application/generators/Generator.h"
#include "application/generators/scenarios/LaneCoverage.h"
#include "application/generators/scenarios/ScenarioCatalogue.h"
#include "application/generators/scenarios/Scenarious.h"
#include "application/scene/Content.h"
#include "application/scene/Layers.h"
#include "application/scene/PrefabKit.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "framework/Pool.h"

namespace Corvel::Application::SceneData {

namespace {

using Generators::Scenario;

// content/scenarios.json:
//   slots          the 15 scenarios the level table's columns count, in column order;
//   scenarioBlank  the empty stretch of the tutorial;
//   scenarioCoin   the coin row.
// Each scenario: name (for messages and the log), class (a scenario class), pools (names of
// figure pools of the registry; only for the classes that lay figures), distanceMin and
// distanceMax (the length of one run of the scenario is drawn between them, both included).
// The slot in each column is chosen for the rows that count it, so that a level is a little harder
// than the one before: the first level mostly lays single figures; the columns only one early
// level counts bring in a family each (sliding blocks, side pairs, pillars, spike rows), and the
// pools of the columns every later level counts mix the families in again, so every family keeps
// coming back and the last levels draw from all of them; the columns the later rows count more
// and more often (walls, low roadblocks, roadblocks) lay the harder figures. Column 11 is counted
// by no level: a figure slot there is refused. The
// blank stretch is one empty step (20) long: while the tutorial waits for the fly, each blank
// lengthens the race by 40, which one blank step plus the 20 gap between scenarios uses up exactly,
// so the road ahead keeps its length.
struct ScenarioEntry {
  std::string name;
  std::string className;
  std::vector<std::string> pools;
  int32_t distanceMin = 0;
  int32_t distanceMax = 0;
  ContentReader at;  // where it was read, for the checks that need the built pools
};

std::string Describe(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}

std::string Describe(const Scenario::Lane& lane) {
  if (lane.min == lane.max) return "x = " + Describe(lane.min);
  return "x from " + Describe(lane.min) + " to " + Describe(lane.max);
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

void OnlyKeys(const ContentReader& node, const std::vector<std::string>& allowed) {
  for (const std::string& key : node.Keys())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      std::string list;
      for (const std::string& a : allowed) list += (list.empty() ? "\"" : ", \"") + a + "\"";
      node[key].Fail("unknown key (expected " + list + ")");
    }
}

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
  if (hasBase) d.base.push_back(ReadDraw(node["base"], inBase));
  const bool inner = inBase || hasBase;
  if (node.Has("chance")) {
    OnlyKeys(node, {"base", "chance", "then", "else"});
    d.kind = Draw::Kind::CHANCE;
    d.chance = node["chance"].Number(0.0, 100.0);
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
      if (!d.upTo.empty() && upTo <= d.upTo.back())
        entry["upTo"].Fail("must be above the entry before's (" + std::to_string(d.upTo.back()) +
                           ")");
      d.upTo.push_back(upTo);
      d.parts.push_back(ReadDraw(entry["x"], inner));
    }
    if (d.upTo.back() != 100)
      entries.At(entries.Size() - 1)["upTo"].Fail("the last entry must reach 100");
    return d;
  }
  node.Fail("expected \"between\", \"chance\" or \"pick\"");
}

}  // namespace

Generators::ScenarioRules ReadScenarioRules(const ContentReader& doc) {
  Generators::ScenarioRules rules;
  const ContentReader table = doc["rules"];
  const std::vector<std::string> names = table.Keys();
  const Generators::ScenarioRules none;
  for (const std::string& name : names) {
    const ContentReader node = table[name];
    if (name.empty()) node.Fail("a rule needs a class name");
    if (Generators::MakeScenario(name, none))
      node.Fail(name + " lays no figures: it is not a rule of the table");
    OnlyKeys(node, {"x", "figure", "turned", "slide", "markers"});
    Generators::ScenarioRule rule;
    rule.className = name;
    rule.lateral = ReadDraw(node["x"], false);
    if (node.Has("figure")) {
      const std::string figure = node.String("figure");
      if (figure != "byPosition" && figure != "anyPool")
        node["figure"].Fail("expected \"byPosition\" or \"anyPool\", got \"" + figure + "\"");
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

namespace {

ScenarioEntry ReadEntry(const ContentReader& node, const Controller::Elements::Figure& figures,
                        const Generators::ScenarioRules& rules) {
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
  if (s.distanceMax < s.distanceMin) node["distanceMax"].Fail("must not be below distanceMin");
  if (kind->LaysFigures()) {
    const ContentReader pools = node["pools"];
    if (pools.Size() == 0) pools.Fail("a figure scenario needs at least one pool");
    for (size_t i = 0; i < pools.Size(); ++i) {
      const std::string pool = pools.At(i).String();
      if (!figures.Find(pool)) pools.At(i).Fail("no figure pool is called \"" + pool + "\"");
      s.pools.push_back(pool);
    }
  } else if (node.Has("pools") && node["pools"].Size() > 0) {
    node["pools"].Fail(s.className + " lays no figures; it takes no pools");
  }
  return s;
}

// Whether some level (or the endless run) takes copies of the slot in column `i`.
bool Counted(int i) {
  for (const auto& row : LevelData::lvDatas)
    if (row[static_cast<size_t>(i)] > 0) return true;
  return false;
}

Pool* FigurePool(Controller& c, const std::string& name) { return c.elements.figure.Find(name); }

// Every lateral position the scenario can draw must find a figure: by its ranges for the
// scenarios that choose by position; for those that draw a pool blindly, every pool's figure must
// accept every such position, or a figure would be laid where it was never meant to stand.
void CheckLanes(const Scenario& scenario, const ContentReader& at) {
  const auto lanes = scenario.Lanes();
  if (scenario.ChoosesByPosition()) {
    const auto ranges = Generators::FigureRanges(scenario.elements);
    for (const Scenario::Lane& lane : lanes)
      if (auto gap = Generators::FirstUncovered(lane, ranges))
        at["pools"].Fail(scenario.ClassName() + " can lay a figure at " + Describe(*gap) +
                         ", but no figure of these pools accepts it");
    return;
  }
  for (size_t i = 0; i < scenario.elements.size(); ++i) {
    const auto ranges = Generators::FigureRanges({scenario.elements[i]});
    for (const Scenario::Lane& lane : lanes)
      if (auto gap = Generators::FirstUncovered(lane, ranges))
        at["pools"].At(i).Fail(scenario.ClassName() + " draws its pool blindly and can lay at " +
                               Describe(*gap) + ", which this pool's figure does not accept");
  }
}

Scenario* Make(Engine::Scene& scene, Controller& c, Engine::GameObject* holder,
               Generators::Scenarious* scheduler, const ScenarioEntry& entry,
               const Generators::ScenarioRules& rules) {
  Engine::GameObject* object = scene.CreateObject(entry.name, holder);
  Scenario* s = Generators::AddScenario(object, entry.className, rules);
  s->controller = &c;
  s->scenarious = scheduler;
  s->name = entry.name;
  s->distanceMin = entry.distanceMin;
  s->distanceMax = entry.distanceMax;
  for (size_t i = 0; i < entry.pools.size(); ++i) {
    Pool* pool = FigurePool(c, entry.pools[i]);
    if (!pool)
      entry.at["pools"].At(i).Fail("the figure pool \"" + entry.pools[i] + "\" has not been built");
    if (!Scenario::TemplateFigure(pool))
      entry.at["pools"].At(i).Fail("the pool \"" + entry.pools[i] + "\" does not hold figures");
    s->elements.push_back(pool);
  }
  CheckLanes(*s, entry.at);
  return s;
}

// The markers some scenarios lay where their stretch starts and ends: an invisible trigger slab
// across the road that the player's ball runs through.
Engine::Prefab MarkerPrefab(Controller* controller) {
  return {"event", [controller](Engine::Scene& s) {
            Engine::GameObject* o = s.CreateObject("event");
            o->SetTag("EVENT");
            o->SetLayer(Layers::kEvent);
            auto* box = o->AddComponent<Engine::BoxCollider>(glm::vec3(12.0f, 6.0f, 1.0f));
            box->isTrigger = true;
            box->center = glm::vec3(0.0f, 2.0f, 0.0f);
            AddElement<Entities::Event>(o, controller);
            return o;
          }};
}

}  // namespace

void BuildScenarios(Engine::Scene& scene, Controller& controller, const std::string& text,
                    const std::string& file) {
  const ContentReader doc = ContentReader::Parse(text, file);
  if (!controller.levelData) throw std::logic_error("scenarios: the level data must exist first");
  if (!controller.generator || !controller.generator->gameObject())
    throw std::logic_error("scenarios: the generator must exist first");

  // Read and check every entry before anything is made.
  const ContentReader slots = doc["slots"];
  if (slots.Size() != static_cast<size_t>(LevelData::kColumns))
    slots.Fail("expected " + std::to_string(LevelData::kColumns) +
               " scenarios, one per column of the level table, got " +
               std::to_string(slots.Size()));
  const Generators::ScenarioRules rules = ReadScenarioRules(doc);
  std::vector<ScenarioEntry> entries;
  const Controller::Elements::Figure& figures = controller.elements.figure;
  for (size_t i = 0; i < slots.Size(); ++i) {
    entries.push_back(ReadEntry(slots.At(i), figures, rules));
    if (!entries.back().pools.empty() && !Counted(static_cast<int>(i)))
      slots.At(i).Fail("no row of the level table counts column " + std::to_string(i) +
                       ", so its figures would never be laid");
  }
  const ScenarioEntry blank = ReadEntry(doc["scenarioBlank"], figures, rules);
  const ScenarioEntry coin = ReadEntry(doc["scenarioCoin"], figures, rules);

  Controller::Elements& e = controller.elements;
  if (!e.events) {
    Engine::GameObject* pools = scene.CreateObject("Scenario Pools", controller.gameObject());
    e.events = scene.CreateObject("events", pools)->AddComponent<Pool>(MarkerPrefab(&controller));
  }

  // The scheduler joins the generator's components; the scenarios live elsewhere, held by the
  // level data.
  auto* scheduler = scene.CreateObject("Scenarious", controller.generator->gameObject())
                        ->AddComponent<Generators::Scenarious>();
  scheduler->controller = &controller;
  Engine::GameObject* holder = scene.CreateObject("Scenarios", controller.gameObject());

  LevelData& level = *controller.levelData;
  std::vector<Scenario*> made;
  for (const ScenarioEntry& entry : entries)
    made.push_back(Make(scene, controller, holder, scheduler, entry, rules));
  Scenario* blankScenario = Make(scene, controller, holder, scheduler, blank, rules);
  Scenario* coinScenario = Make(scene, controller, holder, scheduler, coin, rules);
  level.allScenarios = made;
  level.scenarioBlank = blankScenario;
  level.scenarioCoin = coinScenario;
  level.scenarious.clear();
  level.stock.clear();  // placeholders, if any, are no longer pointed at
}

void BuildScenarios(Engine::Scene& scene, Controller& controller) {
  const ContentReader doc = ContentReader::Load("scenarios");
  BuildScenarios(scene, controller, doc.json().dump(), doc.file());
}

}  // namespace Corvel::Application::SceneData
