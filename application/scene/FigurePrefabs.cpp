#include "application/scene/FigurePrefabs.h"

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

#include "application/Controller.h"
#include "application/entities/Chi.h"
#include "application/entities/Figure.h"
#include "application/entities/Shape.h"
#include "application/entities/ShapeChi.h"
#include "application/entities/ShapeShuzi.h"
#include "application/entities/SharedPaint.h"
#include "application/entities/Trampoline.h"
#include "application/generators/scenarios/Scenario.h"
#include "application/generators/scenarios/ScenarioCatalogue.h"
#include "application/scene/Content.h"
#include "application/scene/Layers.h"
#include "application/scene/PrefabKit.h"
#include "application/scene/ScenarioPrefabs.h"
#include "engine/core/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "framework/Pool.h"

namespace Corvel::Application::SceneData {

namespace {

using Kind = FigurePart::Kind;

// content/figures.json:
//   check: what a fair figure is (FigureCheckSettings): gap (narrowest gap to steer through),
//     halfWidth (half the road's width), reach (largest |x| a figure is laid at), radius (the
//     ball's), gravity and pull (how a ball launched off a ramp rises and falls: extra downward
//     pull per unit of speed while rising), step (spacing of the places tried), pairStep (the same
//     for two figures laid one after the other), speedStep (spacing of the forward speeds tried
//     from the slowest to the fastest), margin (how much larger than the ball a flight off a ramp
//     is counted), slideStep (seconds between the moments of a slide tried); and the person:
//     reaction (seconds, at least 0.25, from making a figure out to moving the finger),
//     fingerSpeed (the fastest a finger drags sideways, in the canvas units of track.json's
//     control.scale) and sight (how far ahead a figure is made out through the fog).
//   look: material tints multiplied with the world colour: shape, chi (spike), plate (the spike's
//     base), ramp; trigger (how much wider than its solid box a shape's trigger box is, so the
//     bots see it a little before they could touch it); rampThickness.
//   figures: one object per figure, by name; each becomes a pool of controller.elements.figure
//     that the scenarios find by that name (adding a figure is adding an entry here):
//     space (half the length along z; every part must lie within it), index (1: slides from side
//     to side), positions (lateral ranges [min, max] it may be laid in; empty: anywhere), parts:
//       {"kind": "block" | "chi" | "ramp", "at": [x, z], "size": [width, height, depth],
//        "y": base height (blocks only; an overhead beam), "rising": true (ramps: up towards +z)}
//     A block or spike has its origin at its base, so a ball rolling on the road (centre at 0.5)
//     always counts as hitting it from a height not above it. A spike must be at most 2.4 high,
//     so that it disappears into the road when it sinks.
struct Figures {
  FigureCheckSettings check;
  FigureLook look;
  std::vector<FigureLayout> layouts;
};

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

// A box mesh of the given size with its origin at the middle of its base.
std::shared_ptr<Engine::Mesh> BaseBox(glm::vec3 size) {
  auto mesh = Engine::Mesh::Box();
  for (glm::vec3& p : mesh->positions)
    p = glm::vec3(p.x * size.x, (p.y + 0.5f) * size.y, p.z * size.z);
  mesh->MarkChanged();
  return mesh;
}

std::shared_ptr<Engine::Mesh> CentredBox(glm::vec3 size) {
  auto mesh = Engine::Mesh::Box();
  for (glm::vec3& p : mesh->positions) p *= size;
  mesh->MarkChanged();
  return mesh;
}

// The solid box a ball crashes into and the wider trigger the bots and the free-spot test see.
void AddShapeBoxes(Engine::GameObject* o, glm::vec3 size, float trigger) {
  o->SetTag("SHAPE");
  o->SetLayer(Layers::kShape);
  auto* solid = o->AddComponent<Engine::BoxCollider>(size);
  solid->center = {0.0f, size.y * 0.5f, 0.0f};
  auto* zone = o->AddComponent<Engine::BoxCollider>(size + glm::vec3(trigger, 0.0f, trigger));
  zone->center = solid->center;
  zone->isTrigger = true;
}

// Everything a part needs that is the same for every copy of the figure: meshes are made once.
struct PartMaker {
  FigurePart part;
  std::shared_ptr<Engine::Mesh> mesh, plate;
  glm::vec3 plankSize{0.0f}, plankCentre{0.0f};
  float plankPitch = 0.0f;
};

PartMaker MakePart(const FigurePart& p, const FigureLook& look) {
  PartMaker m{p, nullptr, nullptr};
  if (p.kind == Kind::Ramp) {
    // A plank whose upper face runs from the road at its front edge to `height` at its back.
    const float t = look.rampThickness, rise = p.size.y, run = p.size.z;
    const float angle = Engine::Maths::Atan2(rise, run);
    m.plankSize = {p.size.x, t, std::sqrt(rise * rise + run * run)};
    const glm::vec3 normal(0.0f, Engine::Maths::Cos(angle),
                           p.rising ? -Engine::Maths::Sin(angle) : Engine::Maths::Sin(angle));
    m.plankCentre = glm::vec3(p.at.x, rise * 0.5f, p.at.y) - normal * (t * 0.5f);
    m.plankPitch = (p.rising ? -1.0f : 1.0f) * glm::degrees(angle);
    m.mesh = CentredBox(m.plankSize);
  } else {
    m.mesh = BaseBox(p.size);
    if (p.kind == Kind::Chi) m.plate = BaseBox({p.size.x + 0.3f, 0.04f, p.size.z + 0.3f});
  }
  return m;
}

// The material the overhead beams of one scene share.
using Paint = std::shared_ptr<Entities::SharedPaint>;

Engine::GameObject* BuildPart(Engine::Scene& s, Engine::GameObject* figure, const PartMaker& m,
                              const FigureLook& look, Controller* c, size_t i, const Paint& beams) {
  const FigurePart& p = m.part;
  Engine::GameObject* o = nullptr;
  if (p.kind == Kind::Block) {
    o = s.CreateObject("shape" + std::to_string(i), figure);
    o->transform().SetLocalPosition({p.at.x, p.y, p.at.y});
    o->AddComponent<Engine::MeshRenderer>(m.mesh)->material.color = look.shape;
    AddShapeBoxes(o, p.size, look.trigger);
    if (p.y > 0.0f) {
      // An overhead beam: every beam shares one material, painted by the newest laid.
      auto* beam = AddElement<Entities::ShapeShuzi>(o, c);
      beam->autocreate = true;
      beam->material = beams;
      beam->material->Join(o->GetComponent<Engine::MeshRenderer>());
    } else {
      AddElement<Entities::Shape>(o, c)->autocreate = true;
    }
  } else if (p.kind == Kind::Chi) {
    o = s.CreateObject("chi" + std::to_string(i), figure);
    o->transform().SetLocalPosition({p.at.x, 0.0f, p.at.y});
    auto* chi = AddElement<Entities::Chi>(o, c);
    chi->autocreate = true;
    // The spike's parts are not direct children of the figure, which re-creates only those: they
    // create themselves, or they would switch themselves off at their first frame.
    Engine::GameObject* main = s.CreateObject("main", o);
    main->AddComponent<Engine::MeshRenderer>(m.mesh)->material.color = look.chi;
    AddShapeBoxes(main, p.size, look.trigger);
    chi->main = AddElement<Entities::ShapeChi>(main, c);
    chi->main->autocreate = true;
    Engine::GameObject* buttom = s.CreateObject("buttom", o);
    buttom->AddComponent<Engine::MeshRenderer>(m.plate)->material.color = look.plate;
    chi->buttom = buttom->AddComponent<Node>();
    chi->buttom->autocreate = true;
  } else {
    o = s.CreateObject("ramp" + std::to_string(i), figure);
    o->SetTag("TRAMPOLINE");
    o->SetLayer(Layers::kDefault);
    o->transform().SetLocalPosition(m.plankCentre);
    o->transform().SetLocalEulerAngles({m.plankPitch, 0.0f, 0.0f});
    o->AddComponent<Engine::MeshRenderer>(m.mesh)->material.color = look.ramp;
    o->AddComponent<Engine::BoxCollider>(m.plankSize);
    AddElement<Entities::Trampoline>(o, c)->autocreate = true;
  }
  return o;
}

void SetFigure(Entities::Figure* f, const FigureLayout& layout, Controller* c) {
  f->controller = c;
  f->positions.clear();
  for (const glm::vec2& r : layout.positions) f->positions.push_back({r.x, r.y});
  f->trampoline = layout.trampoline;
  f->index = layout.index;
  f->space = layout.space;
}

Engine::Prefab MakeFigurePrefab(const FigureLayout& layout, const FigureLook& look, Controller* c,
                                const Paint& beams) {
  std::vector<PartMaker> makers;
  for (const FigurePart& p : layout.parts) makers.push_back(MakePart(p, look));
  const std::string name = "figure." + layout.name;
  return {name, [name, layout, look, makers, c, beams](Engine::Scene& s) {
            Engine::GameObject* o = s.CreateObject(name);
            SetFigure(o->AddComponent<Entities::Figure>(), layout, c);
            for (size_t i = 0; i < makers.size(); ++i)
              BuildPart(s, o, makers[i], look, c, i, beams);
            return o;
          }};
}

constexpr const char* kTemplate = "template";

}  // namespace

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

Engine::Prefab FigurePrefab(const FigureLayout& layout, const FigureLook& look,
                            Controller* controller) {
  return MakeFigurePrefab(layout, look, controller, std::make_shared<Entities::SharedPaint>());
}

Engine::GameObject* BuildFigurePart(Engine::Scene& scene, Engine::GameObject* parent,
                                    const FigurePart& part, const FigureLook& look,
                                    Controller* controller, size_t index) {
  return BuildPart(scene, parent, MakePart(part, look), look, controller, index,
                   std::make_shared<Entities::SharedPaint>());
}

void BuildFigures(Engine::Scene& scene, Controller& controller) {
  const Figures figures =
      LoadFigures(ContentReader::Load("figures"));  // throws before anything exists
  Controller* c = &controller;
  Engine::GameObject* holder = scene.CreateObject("Figure Pools", controller.gameObject());
  const Paint beams = std::make_shared<Entities::SharedPaint>();
  for (const FigureLayout& layout : figures.layouts) {
    Engine::GameObject* object = scene.CreateObject("figure." + layout.name, holder);
    Pool* pool = object->AddComponent<Pool>(MakeFigurePrefab(layout, figures.look, c, beams));
    // The pool's template: the figure's data, never laid, never active.
    Engine::GameObject* templ = scene.CreateObject(kTemplate, object);
    templ->SetActive(false);
    SetFigure(templ->AddComponent<Entities::Figure>(), layout, c);
    controller.elements.figure.Add(layout.name, pool);
  }
}

Entities::Figure* TemplateFigure(const Pool* pool) {
  if (!pool) return nullptr;
  for (Engine::GameObject* child : pool->gameObject()->children())
    if (child->name() == kTemplate) return child->GetComponent<Entities::Figure>();
  return nullptr;
}

}  // namespace Corvel::Application::SceneData
