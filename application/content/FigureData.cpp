#include "application/content/FigureData.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>

#include "application/content/Content.h"
#include "application/content/ScenarioRules.h"
#include "application/entities/Figure.h"
#include "application/generators/scenarios/Scenario.h"
#include "application/generators/scenarios/ScenarioCatalogue.h"
#include "engine/scene/Time.h"

namespace Corvel::Application::SceneData {

namespace {

using Kind = FigurePart::Kind;

// The person the check has in mind: every `speedStep` of forward speed from the slowest to the
// fastest of content/ball.json's player (its start speed, and its top speed with the largest
// boost on it), and the sideways speed content/track.json's steering gives a finger dragging at
// `fingerSpeed`; the ball follows the finger `factor` frames late (at 60 frames a second), which
// adds to the reaction and makes every sideways move gather speed first. Flights are flown at
// the physics' fixed step; two figures of a slot lie the scenarios' step apart.
FigureCheckSettings LoadCheck(const ContentReader& c) {
  FigureCheckSettings s;
  s.gap = c.Float("gap", 1.0f, 9.0f);
  s.halfWidth = c.Float("halfWidth", 1.0f, 20.0f);
  s.reach = c.Float("reach", 0.0f, 20.0f);
  s.radius = c.Float("radius", 0.05f, 2.0f);
  s.gravity = c.Float("gravity", 0.1f, 100.0f);
  s.pull = c.Float("pull", 0.0f, 100.0f);
  s.step = c.Float("step", 0.01f, 1.0f);
  s.pairStep = c.Float("pairStep", 0.1f, 8.0f);
  s.margin = c.Float("margin", 0.0f, 2.0f);
  s.slideStep = c.Float("slideStep", 0.001f, 0.1f);
  const float speedStep = c.Float("speedStep", 0.1f, 100.0f);
  const float reaction = c.Float("reaction", 0.25f, 5.0f);
  const float finger = c.Float("fingerSpeed", 1.0f, 100000.0f);
  s.sight = c.Float("sight", 1.0f, 1000.0f);
  s.physicsStep = static_cast<float>(Engine::Time::kFixedStep);
  s.between = static_cast<float>(Generators::Scenario::kStep);

  const ContentReader player = ContentReader::Load("ball")["player"];
  const float slowest = player.Float("minSpeed", 1.0f, 500.0f);
  const float fastest = std::max(
      slowest, player.Float("maxSpeed", 1.0f, 500.0f) + player.Float("maxBoost", 0.0f, 500.0f));
  s.speeds.clear();
  for (int i = 0;; ++i) {
    const float v = std::min(slowest + speedStep * static_cast<float>(i), fastest);
    s.speeds.push_back(v);
    if (v >= fastest) break;
  }
  const ContentReader control = ContentReader::Load("track")["control"];
  s.lateral = finger / control.Float("scale", 0.01f, 10000.0f);
  s.lag = control.Float("factor", 0.01f, 1000.0f) / 60.0f;
  s.reaction = reaction + s.lag;
  return s;
}

FigurePart LoadPart(const ContentReader& p) {
  FigurePart part;
  const std::string kind = p.String("kind");
  if (kind == "block")
    part.kind = Kind::Block;
  else if (kind == "chi")
    part.kind = Kind::Chi;
  else if (kind == "ramp")
    part.kind = Kind::Ramp;
  else
    p["kind"].Fail("expected \"block\", \"chi\" or \"ramp\", got \"" + kind + "\"");
  part.at = p["at"].Vec2();
  part.size = p.Vec3("size");
  if (part.size.x <= 0 || part.size.y <= 0 || part.size.z <= 0)
    p["size"].Fail("expected three positive sizes");
  if (part.kind == Kind::Block && p.Has("y")) part.y = p.Float("y", 0.0f, 10.0f);
  if (part.kind == Kind::Chi && part.size.y > 2.4f)
    p["size"].Fail("a spike higher than 2.4 cannot sink into the road");
  if (part.kind == Kind::Ramp && p.Has("rising")) part.rising = p.Bool("rising");
  return part;
}

FigureLayout LoadLayout(const ContentReader& f, const std::string& name) {
  FigureLayout layout;
  layout.name = name;
  layout.space = f.Int("space", 1, 50);
  layout.index = f.Int("index", 0, 1);
  const ContentReader positions = f["positions"];
  for (size_t i = 0; i < positions.Size(); ++i) {
    const glm::vec2 range = positions.At(i).Vec2();
    if (range.y < range.x) positions.At(i).Fail("expected [min, max] with min not above max");
    layout.positions.push_back(range);
  }
  const ContentReader parts = f["parts"];
  if (parts.Size() == 0) parts.Fail("a figure needs at least one part");
  for (size_t i = 0; i < parts.Size(); ++i) {
    FigurePart part = LoadPart(parts.At(i));
    const float front = part.at.y - part.size.z * 0.5f, back = part.at.y + part.size.z * 0.5f;
    if (front < -static_cast<float>(layout.space) - 1e-4f ||
        back > static_cast<float>(layout.space) + 1e-4f)
      parts.At(i).Fail("reaches beyond the figure's space of " + std::to_string(layout.space));
    if (part.kind == Kind::Ramp) layout.trampoline = true;
    layout.parts.push_back(part);
  }
  return layout;
}

FigureLook LoadLook(const ContentReader& look) {
  FigureLook l;
  l.shape = look.Color("shape");
  l.chi = look.Color("chi");
  l.plate = look.Color("plate");
  l.ramp = look.Color("ramp");
  l.trigger = look.Float("trigger", 0.0f, 2.0f);
  l.rampThickness = look.Float("rampThickness", 0.05f, 2.0f);
  return l;
}

// What content/scenarios.json's slots make of each figure: where they lay it and in which turns,
// and the slots themselves (their figures and whether they turn what they lay on the right).
struct Slot {
  std::string name;
  bool turning = false;
  std::vector<size_t> figures;  // indices into the layouts
};

std::vector<Slot> ApplySlots(const ContentReader& scenarios, std::vector<FigureLayout>& layouts) {
  std::vector<Slot> slots;
  std::vector<bool> named(layouts.size(), false);
  for (FigureLayout& f : layouts) f.plain = f.turned = false, f.lanes.clear();
  const ContentReader list = scenarios["slots"];
  const Generators::ScenarioRules rules = ReadScenarioRules(scenarios);
  for (size_t i = 0; i < list.Size(); ++i) {
    const ContentReader entry = list.At(i);
    const std::unique_ptr<Generators::Scenario> kind =
        Generators::MakeScenario(entry.String("class"), rules);
    if (!kind || !kind->LaysFigures() || !entry.Has("pools")) continue;
    Slot slot{entry.String("name"), kind->TurnsOnTheRight(), {}};
    const ContentReader pools = entry["pools"];
    for (size_t k = 0; k < pools.Size(); ++k) {
      const std::string pool = pools.At(k).String();
      for (size_t f = 0; f < layouts.size(); ++f) {
        if (layouts[f].name != pool) continue;
        slot.figures.push_back(f);
        named[f] = true;
        (slot.turning ? layouts[f].turned : layouts[f].plain) = true;
        for (const Generators::Scenario::Lane& lane : kind->Lanes())
          layouts[f].lanes.push_back({lane.min, lane.max});
      }
    }
    slots.push_back(std::move(slot));
  }
  // A figure no slot lays: every place, both turns.
  for (size_t f = 0; f < layouts.size(); ++f)
    if (!named[f]) layouts[f].plain = layouts[f].turned = true;
  return slots;
}

// Why each job fails (empty: fair). The jobs run side by side on the machine's cores, each on
// its own: the verdicts are the same as one after another.
std::vector<std::string> RunAll(const std::vector<std::function<std::string()>>& jobs) {
  std::vector<std::string> problems(jobs.size());
  std::vector<std::exception_ptr> errors(jobs.size());
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t k = next++; k < jobs.size(); k = next++) {
      try {
        problems[k] = jobs[k]();
      } catch (...) {
        errors[k] = std::current_exception();
      }
    }
  };
  // A build without threads checks them all on this one.
#ifdef ROLLWAY_NO_THREADS
  const size_t helpers = 0;
#else
  const size_t cores = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  const size_t helpers = std::min(cores, std::max<size_t>(jobs.size(), 1)) - 1;
#endif
  std::vector<std::thread> threads;
  for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
  return problems;
}

}  // namespace

Figures LoadFigures(const ContentReader& doc) {
  Figures out;
  out.check = LoadCheck(doc["check"]);
  out.look = LoadLook(doc["look"]);
  const ContentReader figures = doc["figures"];
  if (figures.Keys().empty()) figures.Fail("expected at least one figure");
  for (const std::string& name : figures.Keys()) {
    const ContentReader f = figures[name];
    if (name.empty()) f.Fail("a figure needs a name");
    out.layouts.push_back(LoadLayout(f, name));
  }
  return out;
}

std::vector<FigureLayout> LoadFigureLayouts(const ContentReader& doc) {
  return LoadFigures(doc).layouts;
}

std::vector<FigureLayout> LoadFigureLayouts() {
  return LoadFigureLayouts(ContentReader::Load("figures"));
}

FigureCheckSettings LoadFigureCheck() { return LoadCheck(ContentReader::Load("figures")["check"]); }

void CheckFigures(const ContentReader& doc, const ContentReader& scenarios) {
  Figures figures = LoadFigures(doc);
  const std::vector<Slot> slots = ApplySlots(scenarios, figures.layouts);
  const FigureCheck check(figures.check);
  const std::vector<FigureLayout>& layouts = figures.layouts;
  // Each figure alone, sliding ones (the slowest) first; then every pair each slot can lay.
  std::vector<std::function<std::string()>> jobs;
  std::vector<std::string> where;
  std::vector<size_t> order(layouts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_partition(order.begin(), order.end(),
                        [&](size_t i) { return layouts[i].index == Entities::Figure::kSliding; });
  for (size_t i : order) {
    jobs.emplace_back([&check, &layouts, i] { return check.Problem(layouts[i]); });
    where.push_back(layouts[i].name);
  }
  const size_t singles = jobs.size();
  // A pair two slots can lay the same way is proved once, named after the first slot.
  std::set<std::tuple<size_t, size_t, bool>> paired;
  for (const Slot& slot : slots)
    for (size_t a : slot.figures) {
      std::vector<size_t> seconds;
      for (size_t b : slot.figures)
        if (paired.emplace(a, b, slot.turning).second) seconds.push_back(b);
      if (seconds.empty()) continue;
      jobs.emplace_back([&check, &layouts, &slot, a, seconds] {
        for (size_t b : seconds)
          if (std::string p = check.PairProblem(layouts[a], layouts[b], slot.turning); !p.empty())
            return "laid by " + slot.name + " before " + layouts[b].name + ": " + p;
        return std::string();
      });
      where.push_back(layouts[a].name);
    }
  const std::vector<std::string> problems = RunAll(jobs);
  // The first unfair figure in the file's order, alone before in pairs.
  const ContentReader list = doc["figures"];
  for (const bool alone : {true, false})
    for (const FigureLayout& f : layouts)
      for (size_t k = alone ? 0 : singles; k < (alone ? singles : jobs.size()); ++k)
        if (where[k] == f.name && !problems[k].empty())
          list[f.name].Fail("unfair figure: " + problems[k]);
}

void CheckFigures() {
  CheckFigures(ContentReader::Load("figures"), ContentReader::Load("scenarios"));
}

FigureLook LoadFigureLook() { return LoadLook(ContentReader::Load("figures")["look"]); }

}  // namespace Corvel::Application::SceneData
