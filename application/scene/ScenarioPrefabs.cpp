/*
 * Turns the scenario document into scene objects and hands them to the level data. BuildScenarios
 * reads and checks the whole table, sees that a marker pool exists, adds the scheduler under the
 * generator, then calls Make for each slot, the blank entry and the coin entry. Pool names are
 * resolved against the controller's figure pools, so those must be built first, as must the level
 * data and the generator.
 */
#include "application/scene/ScenarioPrefabs.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "application/Controller.h"
#include "application/LevelData.h"
#include "application/content/Content.h"
#include "application/content/ScenarioRules.h"
#include "application/entities/Event.h"
#include "application/generators/Generator.h"
#include "application/generators/scenarios/LaneCoverage.h"
#include "application/generators/scenarios/ScenarioCatalogue.h"
#include "application/generators/scenarios/Scenarious.h"
#include "application/scene/Layers.h"
#include "application/scene/PrefabKit.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "framework/Pool.h"

namespace Corvel::Application::SceneData {

namespace {

using Generators::Scenario;

Pool* FigurePool(Controller& c, const std::string& name) { return c.elements.figure.Find(name); }

// Makes one scenario under `holder` and ties it to the controller, the scheduler and the coin
// elements. Its pool names are resolved in the entry's order, and a name that fails is reported at
// its own index in "pools".
Scenario* Make(Engine::Scene& scene, Controller& c, Engine::GameObject* holder,
               Generators::Scenarious* scheduler, const ScenarioEntry& entry,
               const Generators::ScenarioRules& rules) {
  Engine::GameObject* object = scene.CreateObject(entry.name, holder);
  Scenario* s = Generators::AddScenario(object, entry.className, rules);
  s->controller = &c;
  s->scenarious = scheduler;
  s->coins = &c.elements.coin.elements;
  s->name = entry.name;
  s->distanceMin = entry.distanceMin;
  s->distanceMax = entry.distanceMax;
  for (size_t i = 0; i < entry.pools.size(); ++i) {
    Pool* pool = FigurePool(c, entry.pools[i]);
    if (!pool)
      entry.at["pools"].At(i).Fail("the figure pool \"" + entry.pools[i] + "\" has not been built");
    // A pool found by name may still hold something else, so its template is tested before the
    // scenario may draw from it.
    if (!Scenario::TemplateFigure(pool))
      entry.at["pools"].At(i).Fail("the pool \"" + entry.pools[i] + "\" does not hold figures");
    s->elements.push_back(pool);
  }
  // The built pools' template figures (made here if need be, as the scenarios will read them).
  std::vector<std::vector<Scenario::Lane>> perPool;
  // Asking for one pool at a time keeps the ranges apart: perPool[i] belongs to s->elements[i].
  for (Pool* pool : s->elements) perPool.push_back(Generators::FigureRanges({pool}).front());
  CheckLanes(*s, perPool, entry.at);
  return s;
}

// The markers some scenarios lay where their stretch starts and ends: an invisible trigger slab
// across the road that the player's ball runs through.
Engine::Prefab MarkerPrefab(Controller* controller) {
  // The lambda keeps the controller's address for later calls, so the controller must outlive the
  // pool that holds this prefab.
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
  const Controller::Elements::Figure& figures = controller.elements.figure;
  // The reader gets only a lookup by name, through which it can consult the figure pools without
  // knowing the controller.
  const ScenarioTable table =
      ReadScenarioTable(doc, [&figures](const std::string& pool) { return figures.Find(pool); });
  const Generators::ScenarioRules& rules = table.rules;

  Controller::Elements& e = controller.elements;
  // An events pool that is already set is kept, so building again does not replace it.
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
  // Collected locally first: if a later Make throws, the level data still holds its former
  // scenarios.
  std::vector<Scenario*> made;
  for (const ScenarioEntry& entry : table.slots)
    made.push_back(Make(scene, controller, holder, scheduler, entry, rules));
  Scenario* blankScenario = Make(scene, controller, holder, scheduler, table.blank, rules);
  Scenario* coinScenario = Make(scene, controller, holder, scheduler, table.coin, rules);
  level.allScenarios = made;
  level.scenarioBlank = blankScenario;
  level.scenarioCoin = coinScenario;
  // Order matters here: the three fields above already point at the new scenarios, and this list
  // is emptied too, before the stock of placeholders is cleared. Clearing the stock earlier could
  // leave pointers to scenarios that are gone.
  level.scenarious.clear();
  level.stock.clear();  // placeholders, if any, are no longer pointed at
}

void BuildScenarios(Engine::Scene& scene, Controller& controller) {
  // The loaded JSON is written back to text and parsed again by the other overload, so both ways
  // in go through the same checks, and errors still carry the file's name.
  const ContentReader doc = ContentReader::Load("scenarios");
  BuildScenarios(scene, controller, doc.json().dump(), doc.file());
}

}  // namespace Corvel::Application::SceneData
