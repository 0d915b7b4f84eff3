/*
 * Turns figure layouts into game objects. BuildFigures loads the layouts, then gives each one a
 * pool object under a common holder and an inactive template child that carries the figure's data.
 * A pool's prefab works out meshes and ramp geometry once, when it is made, and each run of it
 * builds a figure object with one child per part from those shared meshes. Overhead beams made
 * through one BuildFigures call join the same SharedPaint, across all its pools. TemplateFigure
 * later finds the template child again by its name.
 */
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
#include "application/content/Content.h"
#include "application/entities/Chi.h"
#include "application/entities/Figure.h"
#include "application/entities/Shape.h"
#include "application/entities/ShapeChi.h"
#include "application/entities/ShapeShuzi.h"
#include "application/entities/SharedPaint.h"
#include "application/entities/Trampoline.h"
#include "application/generators/scenarios/Scenario.h"
#include "application/generators/scenarios/ScenarioCatalogue.h"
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

// A box mesh of the given size with its origin at the middle of its base.
std::shared_ptr<Engine::Mesh> BaseBox(glm::vec3 size) {
  auto mesh = Engine::Mesh::Box();
  // The box spans -0.5 to 0.5, so y is lifted by half before scaling: for a height of 2 the base
  // lands at 0 and the top at 2.
  for (glm::vec3& p : mesh->positions)
    p = glm::vec3(p.x * size.x, (p.y + 0.5f) * size.y, p.z * size.z);
  mesh->MarkChanged();
  return mesh;
}

// Keeps the origin in the middle, because a ramp's plank is placed and tilted about its centre.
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
  // The mesh has its origin at its base, so the collider is raised by half its height to cover it.
  solid->center = {0.0f, size.y * 0.5f, 0.0f};
  // The extra width is split between both sides: a trigger of 1 around a width of 2 gives 3,
  // reaching 0.5 past each side. The height stays the same.
  auto* zone = o->AddComponent<Engine::BoxCollider>(size + glm::vec3(trigger, 0.0f, trigger));
  zone->center = solid->center;
  zone->isTrigger = true;
}

// Everything a part needs that is the same for every copy of the figure: meshes are made once.
struct PartMaker {
  FigurePart part;
  // The plate is set for spikes alone and stays null for other kinds; the plank values below are
  // filled in for ramps alone.
  std::shared_ptr<Engine::Mesh> mesh, plate;
  glm::vec3 plankSize{0.0f}, plankCentre{0.0f};
  float plankPitch = 0.0f;
};

PartMaker MakePart(const FigurePart& p, const FigureLook& look) {
  PartMaker m{p, nullptr, nullptr};
  if (p.kind == Kind::Ramp) {
    // A plank whose upper face runs from the road at its front edge to `height` at its back.
    const float t = look.rampThickness, rise = p.size.y, run = p.size.z;
    // With a rise of 3 over a run of 4 the plank is 5 long and the angle about 36.9 degrees.
    const float angle = Engine::Maths::Atan2(rise, run);
    m.plankSize = {p.size.x, t, std::sqrt(rise * rise + run * run)};
    // The upper face's normal leans back against the climb: for that 3 by 4 ramp rising towards +z
    // it is (0, 0.8, -0.6).
    const glm::vec3 normal(0.0f, Engine::Maths::Cos(angle),
                           p.rising ? -Engine::Maths::Sin(angle) : Engine::Maths::Sin(angle));
    // The middle of the upper face sits at half the rise; going half the thickness against the
    // normal gives the plank's centre. With a rise of 3 and a thickness of 0.2 that is y = 1.5 -
    // 0.08 = 1.42.
    m.plankCentre = glm::vec3(p.at.x, rise * 0.5f, p.at.y) - normal * (t * 0.5f);
    // A positive turn about x lowers the +z end, so a ramp rising towards +z needs a negative
    // pitch. The value is in degrees, unlike the angle above.
    m.plankPitch = (p.rising ? -1.0f : 1.0f) * glm::degrees(angle);
    m.mesh = CentredBox(m.plankSize);
  } else {
    m.mesh = BaseBox(p.size);
    // The plate reaches 0.15 past the spike on each side.
    if (p.kind == Kind::Chi) m.plate = BaseBox({p.size.x + 0.3f, 0.04f, p.size.z + 0.3f});
  }
  return m;
}

// The material the overhead beams of one scene share.
using Paint = std::shared_ptr<Entities::SharedPaint>;

// Makes one child of the figure for the part and returns it. The index goes into the child's name,
// as in "shape0", and the meshes come from the maker, so copies share them.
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
      auto* beam = AddElement<Entities::ShapeShuzi>(o, c, World(c));
      beam->autocreate = true;
      beam->material = beams;
      // The renderer has to be on the object before this, since it is looked up here to join the
      // shared paint.
      beam->material->Join(o->GetComponent<Engine::MeshRenderer>());
    } else {
      AddElement<Entities::Shape>(o, c, World(c))->autocreate = true;
    }
  } else if (p.kind == Kind::Chi) {
    o = s.CreateObject("chi" + std::to_string(i), figure);
    o->transform().SetLocalPosition({p.at.x, 0.0f, p.at.y});
    auto* chi = AddElement<Entities::Chi>(o, c, World(c));
    chi->autocreate = true;
    // The spike's parts are not direct children of the figure, which re-creates only those: they
    // create themselves, or they would switch themselves off at their first frame.
    Engine::GameObject* main = s.CreateObject("main", o);
    main->AddComponent<Engine::MeshRenderer>(m.mesh)->material.color = look.chi;
    // The boxes and the shape tag go on the spike itself, not on its parent; the plate gets no
    // collider.
    AddShapeBoxes(main, p.size, look.trigger);
    chi->main = AddElement<Entities::ShapeChi>(main, c, World(c));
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
    // One solid box without a trigger zone. It needs no centre offset, as the plank's mesh is
    // centred too.
    o->AddComponent<Engine::BoxCollider>(m.plankSize);
    AddElement<Entities::Trampoline>(o, c, World(c))->autocreate = true;
  }
  return o;
}

// Used for pooled figures and templates alike, so both carry the same data. Clearing the ranges
// first keeps a second call from doubling them.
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
  // Everything is captured by value, so the prefab can outlive the layouts it was made from;
  // copied makers still point to the same meshes. The controller is a plain pointer and must
  // outlive the prefab.
  return {name, [name, layout, look, makers, c, beams](Engine::Scene& s) {
            Engine::GameObject* o = s.CreateObject(name);
            SetFigure(o->AddComponent<Entities::Figure>(), layout, c);
            for (size_t i = 0; i < makers.size(); ++i)
              BuildPart(s, o, makers[i], look, c, i, beams);
            return o;
          }};
}

// BuildFigures and TemplateFigure must agree on this name.
constexpr const char* kTemplate = "template";

}  // namespace

Engine::Prefab FigurePrefab(const FigureLayout& layout, const FigureLook& look,
                            Controller* controller) {
  // A fresh paint: beams from this prefab share it with each other but not with those of the
  // pools.
  return MakeFigurePrefab(layout, look, controller, std::make_shared<Entities::SharedPaint>());
}

Engine::GameObject* BuildFigurePart(Engine::Scene& scene, Engine::GameObject* parent,
                                    const FigurePart& part, const FigureLook& look,
                                    Controller* controller, size_t index) {
  // The meshes and the paint are made anew on each call, so parts built this way share neither.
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
    // Switched off before the component is added.
    templ->SetActive(false);
    SetFigure(templ->AddComponent<Entities::Figure>(), layout, c);
    // The key is the bare layout name, without the "figure." that the objects carry.
    controller.elements.figure.Add(layout.name, pool);
  }
}

// Gives null for a null pool or one without a template child.
Entities::Figure* TemplateFigure(const Pool* pool) {
  if (!pool) return nullptr;
  for (Engine::GameObject* child : pool->gameObject()->children())
    if (child->name() == kTemplate) return child->GetComponent<Entities::Figure>();
  return nullptr;
}

}  // namespace Corvel::Application::SceneData
